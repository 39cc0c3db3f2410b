/*
 * Pins down the order in which a scene wakes, starts, steps and destroys its components, and how
 * the clock feeds that order. Components write their calls into a log owned by the test, which is
 * cleared between phases and compared as a whole, so an extra call fails just like a missing one.
 * Within a frame, pending starts come first, then any fixed steps that are due, then updates. The
 * log is declared before the scene and so outlives the components that point to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// records every lifecycle call as "<name>.<step>"
struct Recorder : Engine::Component {
    // Borrowed from the test, not owned; it has to be set before the first lifecycle call, as
    // Put() uses it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Put(const char* step) { log->push_back(name + "." + step); }
    void Awake() override { Put("awake"); }
    void OnEnable() override { Put("enable"); }
    void OnDisable() override { Put("disable"); }
    void Start() override { Put("start"); }
    void Update() override { Put("update"); }
    void FixedUpdate() override { Put("fixed"); }
    void OnDestroy() override { Put("destroy"); }
};

}  // namespace

TEST(Scene, StepsRunInCreationOrderAndStartPrecedesFirstUpdate) {
    std::vector<std::string> log;
    Engine::Scene scene;
    scene.BeginBuild();
    auto& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(&log, "a1");
    auto& b = scene.CreateObject("b");
    b.AddComponent<Recorder>(&log, "b1");
    // Added after b's component on purpose, so that order by object and order by component differ.
    a.AddComponent<Recorder>(&log, "a2");
    EXPECT_TRUE(log.empty()) << "activation waits for the end of the build";
    scene.EndBuild();
    // Activation goes object by object, so a2 wakes before b1. Starts and updates below follow the
    // order in which components were added, so there b1 comes before a2.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a1.awake", "a1.enable", "a2.awake", "a2.enable", "b1.awake", "b1.enable"}));

    log.clear();
    // 0.01 s frames: no fixed step (0.02) in the first frame, one in the second
    scene.Step(0.01f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a1.start", "b1.start", "a2.start", "a1.update", "b1.update", "a2.update"}));
    log.clear();
    // The two frames add up to 0.02 s, enough for one fixed step, which runs ahead of the updates.
    // Starts don't repeat.
    scene.Step(0.01f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a1.fixed", "b1.fixed", "a2.fixed", "a1.update", "b1.update", "a2.update"}));
}

TEST(Scene, ActivationFollowsTheHierarchy) {
    std::vector<std::string> log;
    Engine::Scene scene;
    scene.BeginBuild();
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(&log, "c");
    // Switched off while the build is still open, so the child has not been woken when EndBuild
    // runs.
    parent.SetActive(false);
    scene.EndBuild();
    EXPECT_TRUE(log.empty()) << "an inactive parent keeps its children asleep";
    // The child's own flag stays on; only the state worked out through its parents is off.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));
    log.clear();
    // Both calls take effect at once, without a frame in between.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.enable"})) << "awake runs once";

    log.clear();
    // moving under an inactive parent disables, moving back out enables
    auto& off = scene.CreateObject("off");
    off.SetActive(false);
    child.transform().SetParent(&off.transform());
    // Leaving the inactive parent restores the child because its own flag was never switched off.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.enable"}));

    log.clear();
    child.GetComponent<Recorder>()->SetEnabled(false);
    scene.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.disable"})) << "a disabled component neither starts nor steps";
    child.GetComponent<Recorder>()->SetEnabled(true);
    scene.Step(0.016f);
    // Start was held back until the first frame in which the component is enabled. The two frames
    // make 0.032 s, which holds one fixed step.
    EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.enable", "c.start", "c.fixed", "c.update"}));
}

TEST(Scene, ComponentActivatedDuringUpdateStartsNextFrame) {
    std::vector<std::string> log;
    Engine::Scene scene;
    auto& later = scene.CreateObject("later");
    // Outside a build, objects are active at once, so this has to come before the recorder is
    // added to keep it from waking.
    later.SetActive(false);
    later.AddComponent<Recorder>(&log, "l");
    struct Switcher : Engine::Component {
        Engine::GameObject* target = nullptr;
        void Update() override { target->SetActive(true); }
    };
    scene.CreateObject("s").AddComponent<Switcher>().target = &later;
    scene.Step(0.016f);
    // SetActive() wakes and enables the component inside the switcher's update, but its start
    // waits for the next frame, so it never updates before starting.
    EXPECT_EQ(log, (std::vector<std::string>{"l.awake", "l.enable"}));
    scene.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"l.awake", "l.enable", "l.start", "l.fixed", "l.update"}));
}

// A started component switched back on mid-frame keeps its place: it steps
// that frame only when its turn has not passed, and the switcher steps once.
TEST(Scene, StartedComponentSwitchedOnDuringUpdateStepsInItsTurn) {
    std::vector<std::string> log;
    Engine::Scene scene;
    auto& before = scene.CreateObject("before");
    before.AddComponent<Recorder>(&log, "b");
    struct Switcher : Engine::Component {
        std::vector<std::string>* log = nullptr;
        std::vector<Engine::GameObject*> targets;
        bool on = false;
        void Update() override {
            log->push_back("s.update");
            if (on)
                for (Engine::GameObject* t : targets) t->SetActive(true);
        }
    };
    // The switcher is created between the two recorded objects, so its update falls after one turn
    // and before the other.
    auto& switcher = scene.CreateObject("s").AddComponent<Switcher>();
    auto& after = scene.CreateObject("after");
    after.AddComponent<Recorder>(&log, "a");
    switcher.log = &log;
    switcher.targets = {&before, &after};
    // 5 ms frames: no fixed step in the three frames
    scene.Step(0.005f);
    before.SetActive(false);
    after.SetActive(false);
    scene.Step(0.005f);
    log.clear();
    switcher.on = true;
    scene.Step(0.005f);
    // "b" had its turn before the switcher, so it is only enabled, while "a" is still to come and
    // updates in the same frame. One "s.update" shows that switching objects on doesn't run the
    // list again from the top.
    EXPECT_EQ(log, (std::vector<std::string>{"s.update", "b.enable", "a.enable", "a.update"}));
}

TEST(Scene, MessagesLoopsAndDestroy) {
    std::vector<std::string> log;
    Engine::Scene scene;
    struct Listener : Engine::Component {
        std::vector<std::string>* log;
        int frames = 0;
        explicit Listener(std::vector<std::string>* l) : log(l) {}
        void Awake() override {
            OnMessage("Go", [this] { log->push_back("go"); });
        }
        void Start() override {
            // The loop runs once per frame for as long as its function returns true; here the
            // third run returns false and ends it.
            StartLoop([this] {
                log->push_back("loop" + std::to_string(++frames));
                return frames < 3;
            });
        }
    };
    auto& root = scene.CreateObject("root");
    auto& child = scene.CreateObject("child", &root.transform());
    root.AddComponent<Listener>(&log);
    child.AddComponent<Listener>(&log);

    root.SendMessage("Go");
    // A message without a handler is ignored and adds nothing to the log.
    root.SendMessage("Nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"go"})) << "children do not receive the object's messages";

    log.clear();
    // Four frames but three rounds of entries: the last frame shows that a finished loop isn't
    // called again. The two listeners take turns, so each number appears twice.
    for (int i = 0; i < 4; ++i) scene.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"loop1", "loop1", "loop2", "loop2", "loop3", "loop3"}));

    auto& recorded = scene.CreateObject("recorded");
    recorded.AddComponent<Recorder>(&log, "r");
    log.clear();
    // Destroy() disables the component first and then destroys it, both before the call returns.
    scene.Destroy(recorded);
    EXPECT_EQ(log, (std::vector<std::string>{"r.disable", "r.destroy"}));
    scene.Step(0.016f);
    EXPECT_EQ(scene.Find("recorded"), nullptr);
}

TEST(Scene, LoopsPauseWhileTheirObjectIsInactive) {
    Engine::Scene scene;
    int runs = 0;
    struct Looper : Engine::Component {
        int* runs;
        explicit Looper(int* r) : runs(r) {}
        void Start() override {
            StartLoop([this] {
                ++*runs;
                return true;
            });
        }
    };
    auto& o = scene.CreateObject("o");
    o.AddComponent<Looper>(&runs);
    scene.Step(0.016f);
    o.SetActive(false);
    scene.Step(0.016f);
    o.SetActive(true);
    scene.Step(0.016f);
    // The first and third frames count and the inactive one between them doesn't. The loop goes on
    // by itself after reactivation, as Start doesn't run a second time.
    EXPECT_EQ(runs, 2);
}

// scaled and unscaled clocks, the fixed step's accumulator and the maximum frame step
struct ClockCase {
    float scale;
    float frame;
    int frames;
    // Expected scaled time, with long frames cut to the maximum step.
    float levelTime;
    // Fixed steps are counted in scaled time: at scale 0.5 one real second holds 0.5 / 0.02 = 25
    // of them.
    int fixedSteps;
};

class Clocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clocks, AdvanceAsTheFrameLoopOrdersThem) {
    const ClockCase c = GetParam();
    Engine::Scene scene;
    int fixed = 0;
    struct Counter : Engine::Component {
        int* n;
        explicit Counter(int* p) : n(p) {}
        void FixedUpdate() override { ++*n; }
    };
    scene.CreateObject("c").AddComponent<Counter>(&fixed);
    // Set before the first frame, since a new scale applies from the next frame on.
    Engine::Time::SetScale(c.scale);
    for (int i = 0; i < c.frames; ++i) scene.Step(c.frame);
    EXPECT_NEAR(Engine::Time::LevelTime(), c.levelTime, 1e-4);
    // Unscaled time isn't cut to the maximum step: the two 0.5 s hitches count as 1 s here but as
    // 0.2 s of level time.
    EXPECT_NEAR(Engine::Time::UnscaledTime(), c.frame * c.frames, 1e-4);
    EXPECT_EQ(fixed, c.fixedSteps);
}

INSTANTIATE_TEST_SUITE_P(Engine, Clocks,
                         ::testing::Values(
                             // 60 frames of 1/60 s: one second, fifty 0.02 s steps
                             ClockCase{1.0f, 1.0f / 60, 60, 1.0f, 50}, ClockCase{0.5f, 1.0f / 60, 60, 0.5f, 25},
                             // time stands still: no physics at all
                             ClockCase{0.0f, 1.0f / 60, 60, 0.0f, 0},
                             // a 0.5 s hitch counts as the maximum frame step of 0.1 s
                             ClockCase{1.0f, 0.5f, 2, 0.2f, 10}));

TEST(Clocks, SettingsTakeEffectFromTheNextFrame) {
    Engine::Scene scene;
    scene.Step(0.01f);
    Engine::Time::SetScale(0.5f);
    Engine::Time::SetMaximumStep(0.05f);
    EXPECT_FLOAT_EQ(Engine::Time::Delta(), 0.01f) << "the current frame keeps its step";
    scene.Step(0.2f);
    // The scale applies before the limit: 0.2 s at half speed is 0.1 s, which is then cut to 0.05.
    // Limiting first would give 0.025.
    EXPECT_FLOAT_EQ(Engine::Time::Delta(), 0.05f);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDelta(), 0.2f);
}

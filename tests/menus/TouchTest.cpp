/*
 * Drives touch buttons with a simulated mouse and checks their states, events, sounds and graphic
 * movement frame by frame. The fixture places two buttons side by side and lets a log record what
 * they do, with frame numbers counted from its last mark. A press or release first sets a request,
 * which the button's next step turns into a going-down or going-up state; the event and the sound
 * follow once the delay has run out. Other tests cover the container's movement, hiding and
 * showing, and the angle helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ButtonLog.h"
#include "MenuScene.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "sound/SoundScene.h"

using Kestravel::UI::Touch;
using MenuTest::ButtonLog;
using MenuTest::Px;
using Strings = std::vector<std::string>;

namespace {

// The two buttons are 2 units wide with centres 4 apart, so A covers x from -1 to 1 and B from 3
// to 5. A mouse position therefore hits one of them at most.
class TouchTest : public ::testing::Test {
protected:
    SoundTest::TempDataDir data;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, MenuTest::FrameTime};
    MenuTest::Ui ui{scene};
    ButtonLog log{host};
    Touch* a = nullptr;
    Touch* b = nullptr;

    void SetUp() override {
        SoundTest::AddSoundManager(scene, 3, 0.01f);
        a = &ui.AddButton("A", 7, 0, 0);
        b = &ui.AddButton("B", 8, 4, 0);
        log.Watch(*a);
        log.Watch(*b);
        // the buttons' first step takes them to UP
        host.Run(2);
        // Marking after the first frames makes the frame numbers in the expected lines start at 0
        // for the test's own actions.
        log.Mark();
    }
    // The time scale is global, so a test that paused the game must not leave it at 0 for the next
    // one.
    void TearDown() override { Engine::Time::SetScale(1); }

    // the mouse at a place, held or not, just before frame `frame` of the log
    void MouseAt(int frame, Engine::Vector2 at, bool held) {
        // The frame is relative to the host's current count, so this has to be called when the log
        // has just been marked. Actions for the same frame are queued in the order of the calls.
        host.At(host.frames() + frame, [at, held](Engine::InputFeed& f) { f.SetMouse(at, held); });
    }
};

enum class Where { A, B, NOWHERE };

struct MouseAction {
    int frame;
    bool held;
    Where where;
};

// The expected lines hold the event or sound and the frame it came in, as in "up 7 @8" for button
// 7 in frame 8.
struct TimingCase {
    const char* name;
    bool stateDelay;
    bool paused;
    std::vector<MouseAction> actions;
    Strings expected;
};

}  // namespace

// With the delay, each line comes three frames after its cause: a press in frame 0 gives "down" at
// 3 and a release in frame 5 gives "up" at 8. A press and release both in frame 0 end at 4, like a
// release in frame 1, so the release counts one step after the press. In the case pressed again in
// frame 6, the "up" due at 8 never comes and "down" follows at 6 + 3 = 9.
TEST_F(TouchTest, EventsAndSoundsFollowTheDelayedStates) {
    // 0.05 s of delay end in the third frame of 0.02 s after the step that saw the flag
    const std::vector<TimingCase> cases = {
        {"held, then released on the button",
         true,
         false,
         {{0, true, Where::A}, {5, false, Where::A}},
         {"down 7 @3", "down sound @3", "up 7 @8", "up sound @8"}},
        {"a tap shorter than the delay raises OnUp only",
         true,
         false,
         {{0, true, Where::A}, {1, false, Where::A}},
         {"up 7 @4", "up sound @4"}},
        {"a click inside one frame is a tap",
         true,
         false,
         {{0, true, Where::A}, {0, false, Where::A}},
         {"up 7 @4", "up sound @4"}},
        {"slid off into empty space: no OnUp, the up sound after the delay",
         true,
         false,
         {{0, true, Where::A}, {5, false, Where::NOWHERE}},
         {"down 7 @3", "down sound @3", "up sound @8"}},
        {"slid onto another button: it ignores the release",
         true,
         false,
         {{0, true, Where::A}, {5, false, Where::B}},
         {"down 7 @3", "down sound @3", "up sound @8"}},
        {"pressed again while going up: the pending OnUp is dropped",
         true,
         false,
         {{0, true, Where::A}, {5, false, Where::A}, {6, true, Where::A}, {12, false, Where::A}},
         {"down 7 @3", "down sound @3", "down 7 @9", "down sound @9", "up 7 @15", "up sound @15"}},
        {"pressed again while leaving, then tapped",
         true,
         false,
         {{0, true, Where::A}, {5, false, Where::NOWHERE}, {6, true, Where::A}, {7, false, Where::A}},
         {"down 7 @3", "down sound @3", "up 7 @10", "up sound @10"}},
        {"pressed on nothing, released on a button: nothing",
         true,
         false,
         {{0, true, Where::NOWHERE}, {5, false, Where::A}},
         {}},
        {"without the delay: at once",
         false,
         false,
         {{0, true, Where::A}, {5, false, Where::A}},
         {"down 7 @0", "down sound @0", "up 7 @5", "up sound @5"}},
        {"without the delay, slid off: up at once without OnUp",
         false,
         false,
         {{0, true, Where::A}, {5, false, Where::NOWHERE}},
         {"down 7 @0", "down sound @0", "up sound @5"}},
        {"while the game is paused",
         true,
         true,
         {{0, true, Where::A}, {5, false, Where::A}},
         {"down 7 @3", "down sound @3", "up 7 @8", "up sound @8"}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        a->StateDelay = b->StateDelay = c.stateDelay;
        // A scale of 0 stops scaled time. The paused case expects the same frames as the running
        // one, so the delay must not depend on the scale.
        Engine::Time::SetScale(c.paused ? 0.0f : 1.0f);
        for (const MouseAction& act : c.actions) {
            const Engine::Vector2 at = act.where == Where::A   ? Px(*a)
                                       : act.where == Where::B ? Px(*b)
                                                               : MenuTest::Nowhere();
            MouseAt(act.frame, at, act.held);
        }
        // The latest expected line is at frame 15, so 20 frames also leave time for an event too
        // many to be logged.
        log.Run(20);
        EXPECT_EQ(log.lines(), c.expected);
        // Both buttons must be back at rest, because the next case goes on with the same two.
        EXPECT_EQ(a->state(), Touch::STATE::UP);
        EXPECT_EQ(b->state(), Touch::STATE::UP);
        log.Clear();
        log.Mark();
    }
}

TEST_F(TouchTest, IsDownWhilePressedAndTheFlagsWaitForTheNextStep) {
    // Down and Up are called directly here, with no mouse, to test the requests on their own.
    a->Down();
    EXPECT_FALSE(a->IsDown()) << "a request acts in the next step";
    host.Frame();
    EXPECT_EQ(a->state(), Touch::STATE::GOING_DOWN);
    EXPECT_TRUE(a->IsDown());
    // The step above entered GOING_DOWN, and the delay ends three frames later. IsDown is already
    // true during that wait and turns false as soon as the button starts going up.
    host.Run(MenuTest::DelayFrames);
    EXPECT_EQ(a->state(), Touch::STATE::DOWN);
    a->Up();
    host.Frame();
    EXPECT_EQ(a->state(), Touch::STATE::GOING_UP);
    EXPECT_FALSE(a->IsDown());
}

TEST_F(TouchTest, TheContainerMovesToTheDownPoseAndBack) {
    // Button A has taken its first step in SetUp, so here it only holds the values that are copied
    // to the fresh button C.
    a->DownTranslation = {0, -0.4f, 0};
    a->DownScale = {0.9f, 0.9f, 1};
    a->DownRotation = {0, 0, -10};
    // speeds are computed in a button's first step: a fresh button takes these poses
    Touch& c = ui.AddButton("C", 9, -4, 0);
    c.DownTranslation = a->DownTranslation;
    c.DownScale = a->DownScale;
    c.DownRotation = a->DownRotation;
    host.Frame();
    // Each speed is the distance between the up and down pose divided by a fixed time: 0.4 / 0.08
    // = 5 units, 0.1 / 0.04 = 2.5 and 10 / 0.08 = 125 degrees a second.
    EXPECT_FLOAT_EQ(c.translationSpeed(), 0.4f / 0.08f);
    EXPECT_FLOAT_EQ(c.scaleSpeed(), 0.1f / 0.04f);
    EXPECT_FLOAT_EQ(c.rotationSpeed(), 10 / 0.08f);

    Engine::Transform& g = *c.GraphicContainer;
    // An angle of -10 degrees may be reported as 350. Taking the shortest difference from 0 turns
    // either form into -10.
    auto angleZ = [&g] { return Touch::DeltaAngle(0, g.localEulerAngles().z); };
    host.feed().SetMouse(Px(c), true);
    host.Frame();
    // one 0.02 s step toward the down pose
    EXPECT_NEAR(g.localPosition().y, -0.1f, 1e-4f);
    EXPECT_NEAR(g.localScale().x, 0.95f, 1e-4f);
    EXPECT_NEAR(angleZ(), -2.5f, 1e-3f);
    // At 0.1 a step the move of 0.4 takes four steps. Six have run by now, so the check also shows
    // that the container stops at the pose and does not overshoot.
    host.Run(5);
    EXPECT_NEAR(g.localPosition().y, -0.4f, 1e-4f);
    EXPECT_NEAR(g.localScale().x, 0.9f, 1e-4f);
    EXPECT_NEAR(g.localScale().z, 1.0f, 1e-4f);
    EXPECT_NEAR(angleZ(), -10.0f, 0.02f);

    host.feed().SetMouse(Px(c), false);
    host.Run(6);
    EXPECT_NEAR(g.localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(g.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(angleZ(), 0.0f, 0.02f);

    // identical poses: nothing moves and the events still come
    EXPECT_FLOAT_EQ(b->translationSpeed(), 0);
    EXPECT_FLOAT_EQ(b->scaleSpeed(), 0);
    EXPECT_FLOAT_EQ(b->rotationSpeed(), 0);
    // The container is put by hand where neither pose would have it. With all speeds at 0 the
    // button leaves it there through a whole press and release.
    b->GraphicContainer->SetLocalPosition({0, 0.5f, 0});
    log.Mark();
    host.feed().SetMouse(Px(*b), true);
    log.Run(5);
    host.feed().SetMouse(Px(*b), false);
    log.Run(5);
    EXPECT_EQ(b->GraphicContainer->localPosition().y, 0.5f);
    EXPECT_EQ(log.lines(), (Strings{"down 8 @3", "down sound @3", "up 8 @8", "up sound @8"}));
}

TEST_F(TouchTest, ShownAgainAButtonIsAtRestInItsUpPose) {
    a->DownScale = {0.5f, 0.5f, 0.5f};
    a->UpScale = {1, 1, 1};
    a->Down();
    host.Run(4);
    ASSERT_EQ(a->state(), Touch::STATE::DOWN);
    a->gameObject().SetActive(false);
    // The release is requested while the button is hidden. Showing it again resets the state,
    // drops the request and puts the container in the up pose, all within SetActive, as the checks
    // run before any frame.
    a->Up();
    a->gameObject().SetActive(true);
    EXPECT_EQ(a->state(), Touch::STATE::UP);
    EXPECT_EQ(a->GraphicContainer->localScale(), Engine::Vector3(1, 1, 1));
    // The log still holds the lines of the press made before hiding, so it is emptied to leave
    // only what happens after the button is shown.
    log.Clear();
    log.Mark();
    log.Run(5);
    EXPECT_EQ(log.lines(), Strings{}) << "the release made while hidden was dropped";
}

TEST_F(TouchTest, ButtonsWithoutContainerOrSoundStillRaiseTheirEvents) {
    // Without a container there is nothing to move, and -1 stands for no sound. The events still
    // come at frames 3 and 8, so their timing depends on neither.
    a->GraphicContainer = nullptr;
    a->DownSound = -1;
    a->UpSound = -1;
    log.Mark();
    MouseAt(0, Px(*a), true);
    MouseAt(5, Px(*a), false);
    log.Run(10);
    EXPECT_EQ(log.lines(), (Strings{"down 7 @3", "up 7 @8"}));
    EXPECT_EQ(Engine::Audio::TotalPlays(), 0);
}

TEST(TouchAngle, ShortestSignedDifference) {
    struct Row {
        float a, b, expected;
    };
    // The result runs from the first angle to the second, with whole turns removed: 350 to 10 is
    // 20, not -340, and -720 to 90 is 90. Half a turn is given as +180 from either side, so 0 to
    // -180 also yields 180.
    for (const Row& r : std::vector<Row>{{0, 10, 10},
                                         {10, 0, -10},
                                         {350, 10, 20},
                                         {10, 350, -20},
                                         {0, 180, 180},
                                         {0, -180, 180},
                                         {0, 540, 180},
                                         {-720, 90, 90}}) {
        SCOPED_TRACE(std::to_string(r.a) + " -> " + std::to_string(r.b));
        EXPECT_FLOAT_EQ(Touch::DeltaAngle(r.a, r.b), r.expected);
    }
}

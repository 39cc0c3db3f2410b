/*
 * Tests a pool that makes its copies once and lends them out, in a managed and an unmanaged form.
 * A managed pool moves a copy from its free slots to its active slots on GetObject and back on
 * Recycle, switching it on and off and calling its hooks. An unmanaged pool just hands out its
 * copies in a ring and leaves them alone. The fixture's template names the copies in making order
 * and points them at a shared log, so the tests can compare names, indices and the order of hook
 * calls. Initialize has to run before anything can be handed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "spawning/Pool.h"

namespace {

// a pooled copy that writes every hook call into a shared log
struct Copy : PoolObject {
    // The template sets this as soon as the component exists, since the hooks write through it
    // without a check.
    std::vector<std::string>* log = nullptr;
    // Stays -1 until Initialize has run, a value no slot is given.
    int layer = -1;
    void Initialize(int l) override {
        layer = l;
        log->push_back(gameObject().name() + ".init");
    }
    void ResetObject() override {
        // Noting the on/off state shows whether the reset ran before or after the copy was
        // switched off.
        log->push_back(gameObject().name() + ".reset(" + (gameObject().activeSelf() ? "on" : "off") + ")");
    }
    // The index is logged to show that the pool has already set it when Go runs.
    void Go() override { log->push_back(gameObject().name() + ".go(" + std::to_string(PoolIndex) + ")"); }
};

// one pool under a root at (4, -6, 2); copies are named c0, c1, ... in making order
struct PoolTest : ::testing::Test {
    Engine::Scene scene;
    std::vector<std::string> log;
    std::vector<std::string> logLines;
    Pool* pool = nullptr;
    Engine::Transform* root = nullptr;
    int made = 0;
    // the template's own on/off state
    bool templateActive = false;

    PoolTest() {
        Engine::Log::SetQuiet(true);
        Engine::Log::SetSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    ~PoolTest() override {
        // The sink writes to logLines through this, so it has to be removed before the members are
        // destroyed.
        Engine::Log::SetSink(nullptr);
        Engine::Log::SetQuiet(false);
    }

    // Builds a new pool and initializes it, and may be called more than once in a test; pool and
    // root then mean the newest one. With sharedLayers at 0 each copy gets a layer of its own.
    void Make(int size, bool managed, int startLayer = 9, int sharedLayers = 0) {
        scene.BeginBuild();
        auto& r = scene.CreateObject("root");
        r.transform().SetPosition({4, -6, 2});
        root = &r.transform();
        pool = &scene.CreateObject("pool").AddComponent<Pool>();
        pool->_poolRoot = root;
        pool->_poolSize = size;
        pool->_managed = managed;
        pool->StartLayer = startLayer;
        pool->SharedLayers = sharedLayers;
        pool->_template = [this](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
            auto& o = s.CreateObject("c" + std::to_string(made++), parent);
            // An offset from the root, so a copy that was never parked stands at (5, -5, 3) and
            // not at the root's (4, -6, 2).
            o.transform().SetLocalPosition({1, 1, 1});
            o.AddComponent<Copy>().log = &log;
            o.SetActive(templateActive);
            return o;
        };
        scene.EndBuild();
        pool->Initialize();
    }
    // The cast holds because this template puts a Copy on each object; a null result stays null.
    Copy* Get() { return static_cast<Copy*>(pool->GetObject()); }
    static std::string Name(const PoolObject* p) { return p ? p->gameObject().name() : "none"; }
};

}  // namespace

TEST_F(PoolTest, InitializeMakesEveryCopyUnderTheRootOnItsOwnLayer) {
    Make(10, true);
    EXPECT_EQ(made, 10);
    for (int i = 0; i < 10; ++i) {
        auto* c = static_cast<Copy*>(pool->PoolAt(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->transform().parent(), root);
        EXPECT_EQ(c->layer, 9 + i) << "slot i gets StartLayer + i";
        EXPECT_FALSE(c->gameObject().activeSelf()) << "copies keep the template's state";
        // Nothing has been handed out yet, so the active side is empty while the free side is
        // full.
        EXPECT_EQ(pool->ActiveAt(i), nullptr);
    }
    pool->Initialize();
    EXPECT_EQ(made, 10) << "a second Initialize makes nothing";
    EXPECT_TRUE(logLines.empty());
}

// more copies than layers: slot i takes StartLayer + i % SharedLayers, and the
// range check looks at the layers used, not at the number of copies
TEST_F(PoolTest, CopiesShareTheLayersInTurnWhenAskedTo) {
    // Forty copies on ten layers use 22 to 31; slot 13, for example, gets 22 + 3 = 25. Counted by
    // copies the range would end at 61 and be logged.
    Make(40, true, 22, 10);
    for (int i = 0; i < 40; ++i) {
        auto* c = static_cast<Copy*>(pool->PoolAt(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->layer, 22 + i % 10) << i;
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PoolTest, ManagedPoolRunsDryAndRefillsFromTheRecycledSlot) {
    Make(10, true);
    for (int i = 0; i < 10; ++i) {
        Copy* c = Get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Name(c), "c" + std::to_string(i));
        EXPECT_EQ(c->PoolIndex, i);
        EXPECT_TRUE(c->gameObject().activeSelf());
    }
    EXPECT_EQ(pool->GetObject(), nullptr) << "the 11th request gets none";
    // Slot 6 is now the one gap on the active side, so the next copy must take index 6 again.
    pool->Recycle(6);
    Copy* again = Get();
    EXPECT_EQ(Name(again), "c6");
    EXPECT_EQ(again->PoolIndex, 6);
    EXPECT_EQ(pool->GetObject(), nullptr);
}

// hand out two copies, take them back in the given order, then hand out two again
TEST_F(PoolTest, ManagedHandOutFollowsTheLowestFreeAndLowestActiveSlots) {
    struct Case {
        std::vector<int> recycle;
        std::vector<std::string> expected;  // name:PoolIndex of the next two hand-outs
    };
    // A hand-out takes the copy in the lowest filled free slot and gives it the lowest empty
    // active index; a copy taken back goes to the lowest empty free slot. For {1, 0}, c1 returns
    // first and lands in free slot 0, then c0 lands in slot 1. The next two requests therefore
    // give c1 under index 0 and c0 under index 1. The third copy, c2, stays in slot 2 throughout.
    const std::vector<Case> cases = {
        {{0}, {"c0:0", "c2:2"}},
        {{1}, {"c1:1", "c2:2"}},
        {{1, 0}, {"c1:0", "c0:1"}},
        {{0, 1}, {"c0:0", "c1:1"}},
    };
    for (const Case& k : cases) {
        // each case in a pool of three of its own
        made = 0;
        Make(3, true);
        // These two checks also perform the hand-outs that the case then takes back.
        ASSERT_EQ(Get()->PoolIndex, 0);
        ASSERT_EQ(Get()->PoolIndex, 1);
        for (int slot : k.recycle) pool->Recycle(slot);
        std::vector<std::string> got;
        for (int i = 0; i < 2; ++i) {
            Copy* c = Get();
            got.push_back(Name(c) + ":" + std::to_string(c ? c->PoolIndex : -1));
        }
        EXPECT_EQ(got, k.expected) << "recycling " << k.recycle.size() << " slot(s), first " << k.recycle[0];
    }
}

TEST_F(PoolTest, TakenBackCopyIsResetSwitchedOffAndParkedAtTheRoot) {
    Make(2, true);
    Copy* a = Get();
    // Moved far from the root so that parking it there is visible.
    a->transform().SetPosition({30, 40, 50});
    // Drops the entries from making and handing out, leaving only what Recycle adds.
    log.clear();
    pool->Recycle(a->PoolIndex);
    EXPECT_EQ(log, (std::vector<std::string>{"c0.reset(on)"})) << "reset runs before the switch-off";
    EXPECT_FALSE(a->gameObject().activeSelf());
    const Engine::Vector3 p = a->transform().position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, -6);
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_EQ(pool->ActiveAt(0), nullptr);
    EXPECT_EQ(pool->PoolAt(0), a);

    log.clear();
    // Slot 0 is empty by now, -1 lies below the range and 2 is the first index past a pool of two.
    pool->Recycle(0);
    pool->Recycle(-1);
    pool->Recycle(2);
    pool->Recycle(1000);
    EXPECT_TRUE(log.empty()) << "empty and out-of-range slots are ignored";
    EXPECT_EQ(Name(Get()), "c0");
    EXPECT_EQ(Name(Get()), "c1");
    EXPECT_EQ(pool->GetObject(), nullptr) << "recycling twice did not duplicate the copy";
}

// A caller that kept a copy hands back the copy itself. Hand out A and B, take
// back B then A: B comes out again under A's old index 0, so A's PoolIndex
// still reads 0 but no longer names A.
TEST_F(PoolTest, AHandedBackCopyIsTakenBackOnlyIfItIsTheOneOutAtItsIndex) {
    Make(2, true);
    Copy* a = Get();
    Copy* b = Get();
    // Index 1 is freed first, so B moves to free slot 0 and A to slot 1, which is why B is next in
    // line.
    pool->Recycle(*b);
    pool->Recycle(*a);
    ASSERT_EQ(Get(), b);
    ASSERT_EQ(b->PoolIndex, 0);
    // Taking a copy back leaves its PoolIndex as it was, so the index alone cannot tell whether
    // the copy is out.
    ASSERT_EQ(a->PoolIndex, 0);
    EXPECT_TRUE(logLines.empty()) << "the copies out were handed back";

    // each is not out at its index: stale, taken back already, from another pool
    Engine::Scene other;
    Copy& stranger = other.CreateObject("stranger").AddComponent<Copy>();
    stranger.log = &log;
    // The same index as B, so only comparing the copies themselves can turn this one away.
    stranger.PoolIndex = 0;
    for (Copy* wrong : {a, &stranger}) {
        log.clear();
        logLines.clear();
        pool->Recycle(*wrong);
        EXPECT_TRUE(log.empty()) << Name(wrong) << ": nothing is reset";
        EXPECT_EQ(pool->ActiveAt(0), b) << Name(wrong) << ": the copy out at 0 stays out";
        EXPECT_TRUE(b->gameObject().activeSelf());
        ASSERT_EQ(logLines.size(), 1u) << Name(wrong);
        EXPECT_NE(logLines[0].find(Name(wrong) + " is not the copy out at index 0"), std::string::npos) << logLines[0];
    }

    logLines.clear();
    // A still waits in free slot 1, so B returns to slot 0 and comes out first below.
    pool->Recycle(*b);
    EXPECT_EQ(pool->ActiveAt(0), nullptr);
    EXPECT_FALSE(b->gameObject().activeSelf());
    pool->Recycle(*b);
    EXPECT_EQ(logLines.size(), 1u) << "a second hand-back is refused";
    EXPECT_EQ(Name(Get()), "c1");
    EXPECT_EQ(Name(Get()), "c0");
    EXPECT_EQ(pool->GetObject(), nullptr) << "no copy went back twice";
}

TEST_F(PoolTest, HooksRunInTheirOrderOverACopysLife) {
    Make(1, true);
    Get();
    pool->RecycleAll();
    Get();
    // Making a copy runs init once; being handed out again runs only go, with index 0 as before.
    EXPECT_EQ(log, (std::vector<std::string>{"c0.init", "c0.go(0)", "c0.reset(on)", "c0.go(0)"}));
}

TEST_F(PoolTest, UnmanagedPoolIsARingThatNeverTouchesItsCopies) {
    Make(3, false);
    log.clear();
    std::vector<std::string> got;
    for (int i = 0; i < 7; ++i) {
        PoolObject* c = pool->GetObject();
        got.push_back(Name(c));
        // An index far outside the pool, to show that the ring keeps its own position and does not
        // read it from the copies.
        c->PoolIndex = 77;
    }
    EXPECT_EQ(got, (std::vector<std::string>{"c0", "c1", "c2", "c0", "c1", "c2", "c0"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pool->PoolAt(i)->gameObject().activeSelf()) << "not switched on";
        EXPECT_EQ(pool->ActiveAt(i), nullptr);
    }
    pool->RecycleAll();
    pool->Recycle(0);
    pool->Recycle(*pool->PoolAt(0));
    EXPECT_TRUE(log.empty()) << "no Go, and taking back does nothing";
    EXPECT_TRUE(logLines.empty());
    // Seven requests over three copies end on c0, so the next is c1 unless taking back moved the
    // position.
    EXPECT_EQ(Name(pool->GetObject()), "c1") << "the ring position is untouched";
}

TEST_F(PoolTest, PoolsThatCannotHandOutGiveNone) {
    // before Initialize
    {
        Engine::Scene s;
        Pool& p = s.CreateObject("p").AddComponent<Pool>();
        EXPECT_EQ(p.GetObject(), nullptr);
        p.Recycle(0);
        p.RecycleAll();
    }
    // an empty ring
    Make(0, false);
    // A ring of size 0 has no slot to step to and must give none without logging.
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PoolTest, SceneErrorsAreLoggedAndLeaveTheSlotsEmpty) {
    {
        Engine::Scene s;
        Pool& p = s.CreateObject("noTemplate").AddComponent<Pool>();
        p.Initialize();
        EXPECT_EQ(p.GetObject(), nullptr);
    }
    {
        Engine::Scene s;
        Pool& p = s.CreateObject("plain").AddComponent<Pool>();
        p._poolSize = 2;
        p._managed = false;
        p._template = [](Engine::Scene& sc, Engine::Transform* parent) -> Engine::GameObject& {
            // An object without a PoolObject cannot be kept, so its slot stays empty.
            return sc.CreateObject("bare", parent);
        };
        p.Initialize();
        EXPECT_EQ(p.GetObject(), nullptr);
        EXPECT_EQ(p.GetObject(), nullptr);
    }
    // One line for the pool without a template and one for each of the two bare copies.
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find("no template"), std::string::npos);
    EXPECT_NE(logLines[1].find("no PoolObject"), std::string::npos);

    logLines.clear();
    // Four layers from 29 end at 32, one past the highest layer, 31. The range is reported once
    // and not per copy.
    Make(4, true, 29);
    ASSERT_EQ(logLines.size(), 1u) << "layers 29..32 leave the engine's range";
    EXPECT_NE(logLines[0].find("29..32"), std::string::npos);
}

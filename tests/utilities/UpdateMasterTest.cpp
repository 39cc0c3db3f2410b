/*
 * Registers journal-writing slaves with an UpdateMaster and compares the names they write with the
 * expected walk over its slots. Add hands back a slot index, which Delete takes later, and a host
 * frame makes the master step the slaves it holds. The later tests change the registrations from
 * inside a slave's own step, through onUpdate, to pin down what a walk does when slots are
 * emptied, filled or added under it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "utilities/UpdateMaster.h"

namespace {

using Kestravel::Core::IUpdateSlave;
using Kestravel::Core::UpdateMaster;

// writes its name to a shared journal on every step; an optional hook runs
// inside its per-frame step (to register or unregister others from there)
struct Slave : IUpdateSlave {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    int updates = 0;
    int fixedUpdates = 0;
    std::function<void()> onUpdate;

    void SlaveUpdate() override {
        ++updates;
        // The name is written before the hook runs, so the journal shows this slave ahead of
        // whatever its hook causes.
        if (journal) journal->push_back(name);
        if (onUpdate) onUpdate();
    }
    void SlaveFixedUpdate() override { ++fixedUpdates; }
};

// counts the engine's own physics steps, to compare the master's against
struct PhysicsCounter : Engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class UpdateMasterTest : public ::testing::Test {
protected:
    PlatformTest::LogCapture log;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, 0.02f};
    UpdateMaster* master = nullptr;
    PhysicsCounter* physics = nullptr;
    std::vector<std::string> journal;
    // Held by pointer so that a slave keeps its address when the vector grows; the master is given
    // that address, and tests keep references to it.
    std::vector<std::unique_ptr<Slave>> slaves;

    void SetUp() override {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Master");
        master = &go.AddComponent<UpdateMaster>();
        physics = &go.AddComponent<PhysicsCounter>();
        scene.EndBuild();
    }

    Slave& Make(const std::string& name) {
        slaves.push_back(std::make_unique<Slave>());
        slaves.back()->name = name;
        slaves.back()->journal = &journal;
        return *slaves.back();
    }
    int AddNew(const std::string& name) { return master->Add(&Make(name)); }
    std::vector<std::string> ResizeLines() const {
        std::vector<std::string> out;
        // rfind at position 0 only matches at the start of the line, which makes it a prefix test.
        for (const auto& l : log.lines())
            if (l.rfind("Resize:", 0) == 0) out.push_back(l);
        return out;
    }
    // the journal of one frame
    std::vector<std::string> Frame() {
        // Cleared first, so the names returned belong to this frame alone.
        journal.clear();
        host.Frame();
        return journal;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(UpdateMasterTest, SlotsGrowByAHundredAndEachGrowthIsLogged) {
    EXPECT_EQ(master->capacity(), 0) << "no slots before the first Add";
    EXPECT_EQ(AddNew("s0"), 0);
    EXPECT_EQ(ResizeLines(), Names{"Resize:100"});
    for (int i = 1; i < 100; ++i) ASSERT_EQ(AddNew("s" + std::to_string(i)), i);
    EXPECT_EQ(ResizeLines(), Names{"Resize:100"}) << "100 slaves fit the first growth";
    // Slots 0 to 99 are taken, so the 101st slave needs slot 100 and a second growth, from 100 to
    // 200.
    EXPECT_EQ(AddNew("s100"), 100);
    EXPECT_EQ(ResizeLines(), (Names{"Resize:100", "Resize:200"}));
    EXPECT_EQ(master->capacity(), 200);
}

TEST_F(UpdateMasterTest, SlavesStepEveryFrameAndPhysicsStepInSlotOrder) {
    Slave& a = Make("a");
    Slave& b = Make("b");
    master->Add(&a);
    master->Add(&b);
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    // With the frame above this makes 10 updates.
    host.Run(9);
    EXPECT_EQ(a.updates, 10);
    EXPECT_EQ(b.updates, 10);
    // Without this check the comparisons below would also hold if no physics step had run, as 0
    // equals 0.
    EXPECT_GT(physics->steps, 0);
    EXPECT_EQ(a.fixedUpdates, physics->steps) << "one slave physics step per engine physics step";
    EXPECT_EQ(b.fixedUpdates, physics->steps);
}

TEST_F(UpdateMasterTest, AFreedSlotIsReusedLowestFirstWithoutGrowing) {
    for (int i = 0; i < 6; ++i) AddNew("s" + std::to_string(i));
    // Freed as 3 then 1 but refilled as 1 then 3: the lowest hole goes first, not the one freed
    // first.
    master->Delete(3);
    master->Delete(1);
    EXPECT_EQ(Frame(), (Names{"s0", "s2", "s4", "s5"})) << "emptied slots are skipped";
    EXPECT_EQ(AddNew("x"), 1);
    EXPECT_EQ(AddNew("y"), 3);
    EXPECT_EQ(AddNew("z"), 6) << "no hole left: the next free slot past the taken ones";
    EXPECT_EQ(Frame(), (Names{"s0", "x", "s2", "y", "s4", "s5", "z"}));
    EXPECT_EQ(ResizeLines().size(), 1u) << "re-registering reuses the array";
}

TEST_F(UpdateMasterTest, DeletingOutsideTheArrayChangesNothing) {
    master->Delete(0);  // no array yet
    for (int i = 0; i < 3; ++i) AddNew("s" + std::to_string(i));
    // With a capacity of 100 the valid indices are 0 to 99, so 100 is the first one past the end.
    for (int index : {-1, -100, 100, 250}) master->Delete(index);
    EXPECT_EQ(Frame(), (Names{"s0", "s1", "s2"}));
    EXPECT_EQ(master->capacity(), 100);
}

TEST_F(UpdateMasterTest, ANullSlaveTakesNoSlot) {
    EXPECT_EQ(master->Add(nullptr), -1);
    EXPECT_EQ(AddNew("a"), 0);
    // Tried again between two real slaves: b still gets slot 1, right after a.
    EXPECT_EQ(master->Add(nullptr), -1);
    EXPECT_EQ(AddNew("b"), 1);
}

TEST_F(UpdateMasterTest, UnregisteringDuringTheWalk) {
    Slave& a = Make("a");
    Slave& b = Make("b");
    Slave& c = Make("c");
    const int ia = master->Add(&a);
    master->Add(&b);
    const int ic = master->Add(&c);
    // a empties c's slot ahead of the walk, and its own
    a.onUpdate = [&] {
        // The slot of c goes first and then a's own, while a is still being stepped; the walk must
        // carry on to b. In the next frame a is gone, so this hook does not run again.
        master->Delete(ic);
        master->Delete(ia);
    };
    EXPECT_EQ(Frame(), (Names{"a", "b"})) << "a slot emptied ahead of the walk is skipped";
    EXPECT_EQ(Frame(), Names{"b"});
    EXPECT_EQ(master->slave(ia), nullptr);
}

TEST_F(UpdateMasterTest, RegisteringDuringTheWalk) {
    Slave& a = Make("a");
    Slave& late = Make("late");
    Slave& early = Make("early");
    // Added and then deleted to leave slot 0 empty, with a in slot 1 behind it.
    master->Add(&Make("hole"));
    master->Add(&a);
    master->Delete(0);
    bool added = false;
    a.onUpdate = [&] {
        // The hook runs on each step of a, so the flag keeps the second frame from registering the
        // two again.
        if (added) return;
        added = true;
        master->Add(&early);  // the freed slot 0, behind the walk
        master->Add(&late);   // slot 2, ahead of it
    };
    EXPECT_EQ(Frame(), (Names{"a", "late"})) << "a slave added ahead of the walk steps in the same walk";
    // Slot 0 was already passed when early was added, so its first step comes in this frame, ahead
    // of a.
    EXPECT_EQ(Frame(), (Names{"early", "a", "late"}));
}

TEST_F(UpdateMasterTest, GrowingDuringTheWalkKeepsWalking) {
    for (int i = 0; i < 100; ++i) AddNew("s" + std::to_string(i));
    Slave& extra = Make("extra");
    bool added = false;
    // The hook sits on slot 0, so the array grows from 100 to 200 with 99 old slots still to be
    // walked. The walk has to go on in the grown array and past its old end to reach slot 100.
    slaves.front()->onUpdate = [&] {
        if (added) return;
        added = true;
        EXPECT_EQ(master->Add(&extra), 100);
    };
    const Names frame = Frame();
    // An assert, since front() and back() below need a frame that is not empty.
    ASSERT_EQ(frame.size(), 101u) << "every slave once, the one added in slot 100 last";
    EXPECT_EQ(frame.front(), "s0");
    EXPECT_EQ(frame.back(), "extra");
    EXPECT_EQ(master->capacity(), 200);
}

TEST(UpdateMasterInstance, TheSceneMasterIsReachableWhileItLives) {
    {
        // The inner block ends the scene's life, and the master's with it, before the last check;
        // after that Instance must give null and not a stale pointer.
        Engine::Scene scene;
        scene.BeginBuild();
        auto& master = scene.CreateObject("Master").AddComponent<UpdateMaster>();
        scene.EndBuild();
        EXPECT_EQ(UpdateMaster::Instance(), &master);
    }
    EXPECT_EQ(UpdateMaster::Instance(), nullptr);
}

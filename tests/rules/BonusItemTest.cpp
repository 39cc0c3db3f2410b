/*
 * Drives bonus items through launch, cut, fall and recycling on a headless scene, and checks how
 * their types are drawn. Three of the tests build a small world with boundary lines, launch points
 * and a spawner's pool, then advance it frame by frame. A cut enters at the item's trigger and is
 * handled in the next frame, where its effects reach the score, the sounds and the spawner's slice
 * event. The last type drawn and the score statistics are static, so they outlive a scene and have
 * to be reset between tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "effects/Nudge.h"
#include "effects/SlashEffectManager.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/BonusItem.h"
#include "rules/BonusItemSpawner.h"
#include "rules/PersistentStats.h"
#include "rules/StatsFixture.h"
#include "scene/BonusItemTemplate.h"
#include "screen/WorldBounds.h"
#include "slicing/SliceTrigger.h"
#include "sound/SoundScene.h"
#include "spawning/SpawnPointManager.h"

using Brascotto::BonusItem;
using Brascotto::BonusItemSpawner;
using Brascotto::PersistentStats;

namespace {

constexpr int Layer = 8;
constexpr float Bottom = -12;
constexpr float Side = 21;
// One unit below the bottom line at -12, so a launched item starts beyond the line it is later
// recycled at.
constexpr float PointY = -13;
constexpr float PointX[4] = {-15, -5, 5, 15};
// a cut from top left to bottom right
const Engine::Vector3 CutStart{-1, 1, 0};
const Engine::Vector3 CutEnd{1, -1, 0};

// a bonus spawner with its pool ready, the off-screen lines, the sounds and the view nudge
struct BonusWorld {
    Engine::Scene scene;
    // Declared after the scene because it is constructed from it; members are initialized in this
    // order and destroyed in reverse.
    Engine::HeadlessHost host{scene};
    Kestravel::Core::SoundManager* sound = nullptr;
    SpawnPointManager* points = nullptr;
    BonusItemSpawner* spawner = nullptr;
    // every type the spawner relayed
    std::vector<BonusItem::TYPE> sliced;

    // References between components are filled in between BeginBuild and EndBuild. Only then does
    // the first frame run, followed by the launch points' Initialize and the spawner's Go.
    BonusWorld() {
        scene.physics().gravity = {0, -17, 0};
        sound = &SoundTest::AddSoundManager(scene, 12, 0.5f);
        scene.BeginBuild();
        auto& bottom = scene.CreateObject("Bottom");
        bottom.transform().SetPosition({0, Bottom, 0});
        auto& left = scene.CreateObject("Left");
        left.transform().SetPosition({-Side, 0, 0});
        auto& right = scene.CreateObject("Right");
        right.transform().SetPosition({Side, 0, 0});
        auto& bounds = scene.CreateObject("Bounds").AddComponent<WorldBounds>();
        bounds._bottom = &bottom.transform();
        bounds._left = &left.transform();
        bounds._right = &right.transform();
        // consumers of the cut's requests, so none is left over for later scenes
        auto& view = scene.CreateObject("View");
        scene.CreateObject("Nudge").AddComponent<Nudge>()._targets = {&view.transform()};
        scene.CreateObject("Slash").AddComponent<SlashEffectManager>();

        points = &scene.CreateObject("SpawnPoints").AddComponent<SpawnPointManager>();
        for (float x : PointX) {
            auto& p = scene.CreateObject("Point");
            p.transform().SetPosition({x, PointY, 0});
            points->_spawnPos.push_back(&p.transform());
        }
        auto& pool = scene.CreateObject("BonusItems");
        pool.transform().SetPosition({0, -40, 0});
        spawner = &scene.CreateObject("BonusSpawner").AddComponent<BonusItemSpawner>();
        spawner->_poolRoot = &pool.transform();
        spawner->_poolSize = 3;
        spawner->_spawnPoints = points;
        spawner->_template = Brascotto::BonusItemTemplate({}, Layer);
        scene.EndBuild();
        // The callback holds this world's address, so a BonusWorld must stay where it was
        // constructed.
        spawner->OnSliced.Add([this](BonusItem::TYPE t) { sliced.push_back(t); });

        // the lines publish at their start, before the pool reads them
        host.Frame();
        points->Initialize();
        spawner->Go();
        host.Run(2);
    }

    // Gives null if the spawner returns nothing or an item of another class, so callers assert the
    // result before using it.
    BonusItem* Spawn() { return dynamic_cast<BonusItem*>(spawner->Spawn()); }
    // the item shows the given type, as if it had drawn it
    static void MakeType(BonusItem& item, BonusItem::TYPE type) {
        // Leaves the static last type alone: only this item's type and visible object change, not
        // the history later draws depend on.
        item.Bonus = type;
        for (int i = 0; i < BonusItem::TOTAL; ++i) item._object[static_cast<std::size_t>(i)]->SetActive(i == type);
    }
    // Goes straight to the trigger, bypassing pointer input. The effects show up only after the
    // next host frame.
    void Cut(BonusItem& item) { item._trigger->Slice(CutStart, CutEnd, CutStart, CutEnd); }
    // Casts along z from 10 units in front of the item to 10 behind it, against this layer only.
    // Comparing the transform makes a hit on another item's trigger count as a miss.
    bool RayHits(const BonusItem& item) {
        const Engine::Vector3 p = item.transform().position();
        Engine::RaycastHit hit;
        return scene.physics().Raycast({{p.x, p.y, p.z - 10}, {0, 0, 1}}, hit, 20, 1u << Layer) &&
               hit.transform == &item._trigger->transform();
    }
    std::string SourceClip(int i) const {
        const auto& clip = sound->sources()[static_cast<std::size_t>(i)]->clip;
        return clip ? clip->name : "";
    }
};

class BonusItemTest : public RulesTest::StatsFixture {
protected:
    // Optional so that the directory's lifetime runs from SetUp to TearDown, inside that of the
    // base fixture's setup.
    std::optional<SoundTest::TempDataDir> data;
    void SetUp() override {
        StatsFixture::SetUp();
        data.emplace();
        // Draws depend on the previous type, so a slow motion left by another test would change
        // the first draw here.
        BonusItem::SetLastType(BonusItem::SCORE);
    }
    void TearDown() override {
        BonusItem::SetLastType(BonusItem::SCORE);
        data.reset();
        StatsFixture::TearDown();
    }
};

}  // namespace

TEST_F(BonusItemTest, ACutPaysItsTypeThenPlaysSoundsAndEffectsAndHidesTheItem) {
    struct Case {
        BonusItem::TYPE type;
        int multiplier;
        int points;
        // the two bonus sounds in the order they start
        const char* first;
        const char* second;
    };
    // The score rows fit 100 times (multiplier - 1), with at least 100: 1 and 2 both pay 100, 3
    // pays 200 and 5 pays 400. Slow motion pays nothing even at 5, and its two sounds start in the
    // opposite order.
    const Case cases[] = {
        {BonusItem::SCORE, 1, 100, "clip11", "clip10"}, {BonusItem::SCORE, 2, 100, "clip11", "clip10"},
        {BonusItem::SCORE, 3, 200, "clip11", "clip10"}, {BonusItem::SCORE, 5, 400, "clip11", "clip10"},
        {BonusItem::SLOWMO, 5, 0, "clip10", "clip11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", multiplier " << c.multiplier);
        // A new world for each case, so the bonus sounds are found in sources 0 and 1 and the list
        // of relayed types starts empty.
        BonusWorld w;
        BonusItem* item = w.Spawn();
        ASSERT_NE(item, nullptr);
        BonusWorld::MakeType(*item, c.type);
        PersistentStats::Multiplier = c.multiplier;
        // Static, so points from the previous case would otherwise be added to this one.
        PersistentStats::SessionScore = 0;

        w.Cut(*item);
        EXPECT_TRUE(w.sliced.empty()) << "the cut is only recorded";
        w.host.Frame();
        EXPECT_EQ(w.sliced, std::vector<BonusItem::TYPE>{c.type});
        EXPECT_EQ(PersistentStats::SessionScore, c.points);
        EXPECT_EQ(w.SourceClip(0), c.first);
        EXPECT_EQ(w.SourceClip(1), c.second);
        EXPECT_FALSE(item->_object[static_cast<std::size_t>(c.type)]->activeSelf());
        EXPECT_FALSE(item->_trigger->gameObject().activeSelf());
        // Start minus end of the cut: (-1, 1, 0) - (1, -1, 0) = (-2, 2, 0), pointing back against
        // the stroke.
        EXPECT_EQ(item->sliceForce(), Engine::Vector3(-2, 2, 0));
        EXPECT_TRUE(Nudge::pending());
        EXPECT_TRUE(SlashEffectManager::pending());
        EXPECT_EQ(item->state(), BonusItem::STATE::LINGERING);
    }
}

TEST_F(BonusItemTest, ACutItemCannotBeCutAgainAndIsRecycledTheFrameAfterItVanishes) {
    BonusWorld w;
    BonusItem* item = w.Spawn();
    ASSERT_NE(item, nullptr);
    BonusWorld::MakeType(*item, BonusItem::SCORE);
    const int index = item->PoolIndex;
    w.host.Frame();
    // Shows that the ray does find the item while it is in play, so the miss after the cut can be
    // put down to the cut.
    ASSERT_TRUE(w.RayHits(*item));

    w.Cut(*item);
    w.host.Frame();
    EXPECT_FALSE(w.RayHits(*item)) << "the trigger is gone in the frame that handled the cut";
    const int score = PersistentStats::SessionScore;
    // Sent while the item lingers; neither the relayed types nor the score may change.
    w.Cut(*item);
    w.host.Frame();
    EXPECT_EQ(w.sliced.size(), 1u);
    EXPECT_EQ(PersistentStats::SessionScore, score);

    // 0.3 s of level time after the cut the item switches itself off
    w.host.RunUntil([&] { return item->state() == BonusItem::STATE::DONE; }, 30);
    // The wait gives up after 30 frames, so the state is checked before anything that relies on
    // it.
    ASSERT_EQ(item->state(), BonusItem::STATE::DONE);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(w.spawner->ActiveAt(index), item) << "still out in the frame it vanished";
    w.host.Frame();
    EXPECT_EQ(w.spawner->ActiveAt(index), nullptr);
    EXPECT_TRUE(item->_trigger->gameObject().activeSelf()) << "reset for its next launch";
    EXPECT_EQ(item->state(), BonusItem::STATE::READY);
}

TEST_F(BonusItemTest, AnItemLeavingASideIsRecycledEvenWhileRisingAndOneFallingBackWhenItComesDown) {
    BonusWorld w;
    BonusItem* first = w.Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->borderChecker().borderY(), Bottom) << "the pool read the lines when it made the item";
    w.host.Frame();
    ASSERT_EQ(w.spawner->ActiveAt(first->PoolIndex), first) << "below the bottom before it ever rose: in play";
    ASSERT_GT(first->_body->velocity.y, 0);

    // One unit past the right line with the height kept and the body still rising, so only the
    // side can cause the recycling.
    first->transform().SetPosition({Side + 1, first->transform().position().y, 0});
    w.host.Frame();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->_body->isKinematic) << "taken back and reset";

    BonusItem* second = w.Spawn();
    ASSERT_NE(second, nullptr);
    const int index = second->PoolIndex;
    // Starts below any height the flight reaches, so the first sample replaces it.
    float highest = -100, last = 0;
    for (int i = 0; i < 600 && w.spawner->ActiveAt(index) == second; ++i) {
        // Sampled before the frame runs, because recycling may move the item. The last value is
        // therefore from its final frame in play.
        last = second->transform().position().y;
        highest = std::max(highest, last);
        w.host.Frame();
    }
    EXPECT_EQ(w.spawner->ActiveAt(index), nullptr);
    EXPECT_GT(highest, 0) << "it flew up into the screen";
    // The margin of one unit is needed because the last sample precedes the frame that crossed the
    // line, and may still lie just above -12.
    EXPECT_LT(last, Bottom + 1) << "and was taken back on its way out below";
}

TEST_F(BonusItemTest, TypeDrawsNeverGiveSlowMotionTwiceInARow) {
    Engine::Scene scene;
    Engine::GameObject& go = Brascotto::BuildBonusItem(scene, nullptr, {}, Brascotto::BonusItemMeshes::Make(), Layer);
    auto* item = go.GetComponent<BonusItem>();
    // A fixed seed makes the counted shares the same on every run.
    Engine::Random::Seed(42);
    constexpr int Resets = 20000;
    int afterScore = 0, slowAfterScore = 0, slow = 0;
    // Read after the item is built, so it is the type the first reset in the loop follows.
    BonusItem::TYPE previous = BonusItem::lastType();
    for (int i = 0; i < Resets; ++i) {
        item->ResetObject();
        const BonusItem::TYPE t = item->Bonus;
        ASSERT_EQ(BonusItem::lastType(), t);
        ASSERT_FALSE(previous == BonusItem::SLOWMO && t == BonusItem::SLOWMO) << "reset " << i;
        ASSERT_TRUE(item->_object[static_cast<std::size_t>(t)]->activeSelf());
        // Picks the other object by index, which works only while the types are exactly 0 and 1.
        ASSERT_FALSE(item->_object[static_cast<std::size_t>(1 - t)]->activeSelf());
        if (previous == BonusItem::SCORE) {
            ++afterScore;
            slowAfterScore += t == BonusItem::SLOWMO;
        }
        slow += t == BonusItem::SLOWMO;
        previous = t;
    }
    // after a score item one draw in five gives slow motion; after slow motion never
    EXPECT_NEAR(static_cast<double>(slowAfterScore) / afterScore, 0.2, 0.015);
    // The long-run share s follows from slow motion needing a score item before it: s = 0.2 * (1 -
    // s), so s = 1/6, or about 3333 of the 20000 resets.
    EXPECT_NEAR(static_cast<double>(slow) / Resets, 1.0 / 6, 0.015);
}

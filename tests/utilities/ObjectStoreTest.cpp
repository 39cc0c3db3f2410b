/*
 * Drives numbered resource loading through a real scene, one Step at a time, and counts the frames
 * it takes. Templates are registered under a prefix and a number; after Go a store works upward
 * from 001, one resource a frame, until a number is missing. A StoreManager does the same for a
 * group of stores, starting each once the one before is ready. Templates have to be registered
 * before the frames that load them, since a missing number ends the series.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "utilities/ObjectStore.h"
#include "utilities/StoreManager.h"

namespace {

using Kestravel::ResourceManagement::ObjectStore;
using Kestravel::ResourceManagement::StoreManager;

// the component a store collects; counts the steps it would get if live
struct Fruit : Engine::Component {
    int Number = 0;
    // Null unless a template sets it, so a Fruit made any other way updates without counting.
    int* steps = nullptr;
    void Update() override {
        if (steps) ++*steps;
    }
};

// A second component type, so that one manager is seen driving stores of different ObjectStore
// instantiations.
struct Stone : Engine::Component {};

template <typename T>
struct Store : ObjectStore<T> {
    std::string path;
    explicit Store(std::string p) : path(std::move(p)) {}
    std::string ResourcePath() const override { return path; }
};
using FruitStore = Store<Fruit>;
using StoneStore = Store<Stone>;

// "Shelf/Fruit" and 7 give "Shelf/Fruit007", written out by hand
std::string Numbered(const std::string& prefix, int n) {
    const std::string digits = std::to_string(n);
    // The size test comes before the subtraction because size() is unsigned: for 1000, 3 - 4 would
    // wrap to a huge count. 7 gets two zeros, 42 gets one, 1000 none.
    return prefix + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

class Stores : public ::testing::Test {
protected:
    // a template named prefix + number whose root carries a Fruit with that number
    void AddFruit(const std::string& prefix, int n) {
        // The lambda runs when a store loads, long after AddFruit has returned, so it takes the
        // number and this pointer by value.
        int* steps = &fruitSteps;
        scene.RegisterTemplate(Numbered(prefix, n),
                               [n, steps](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
                                   Engine::GameObject& made = s.CreateObject("fruit", parent);
                                   Fruit& fruit = made.AddComponent<Fruit>();
                                   fruit.Number = n;
                                   fruit.steps = steps;
                                   return made;
                               });
    }
    // Keeps the list's order, so comparing the result checks the loading order as well as the
    // contents.
    static std::vector<int> Numbers(const FruitStore& store) {
        std::vector<int> out;
        for (const Fruit* f : store.ObjectList) out.push_back(f->Number);
        return out;
    }
    // steps until ready, at most limit frames; the frames it took, or -1
    template <typename Ready>
    int FramesUntil(Ready&& ready, int limit) {
        // The step comes before the check, so the smallest answer is 1 even if the condition
        // already held. The condition is evaluated once a frame, which lets a caller record things
        // in it.
        for (int frame = 1; frame <= limit; ++frame) {
            scene.Step(1.0f / 60);
            if (ready()) return frame;
        }
        return -1;
    }

    Engine::Scene scene;
    int fruitSteps = 0;
};

}  // namespace

TEST_F(Stores, AStoreLoadsOnePerFrameAndAGapEndsTheSeries) {
    // 4 lies beyond the gap at 3 and must stay out of the list.
    for (int n : {1, 2, 4}) AddFruit("Shelf/Fruit", n);
    FruitStore& store = scene.CreateObject("store").AddComponent<FruitStore>("Shelf/Fruit");
    scene.Step(1.0f / 60);
    EXPECT_EQ(store.state(), FruitStore::STATE::LIMBO) << "nothing before Go";

    store.Go();
    // one frame to start, one per resource, one to find 003 missing
    EXPECT_EQ(FramesUntil([&] { return store.IsReady(); }, 10), 4);
    EXPECT_EQ(Numbers(store), (std::vector<int>{1, 2}));
    EXPECT_EQ(fruitSteps, 0) << "loaded copies keep their data but never step";
    EXPECT_FALSE(store.ObjectList[0]->gameObject().activeInHierarchy());

    store.Go();
    // Five frames are more than the four a full load took, so a second load would show up as extra
    // entries.
    for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(store.ObjectList.size(), 2u) << "a store loads once";
}

TEST_F(Stores, AStoreWithoutItsFirstResourceIsReadyAfterOneLoadingFrame) {
    AddFruit("Shelf/Fruit", 2);
    FruitStore& store = scene.CreateObject("store").AddComponent<FruitStore>("Shelf/Fruit");
    store.Go();
    // One frame to start and one to find 001 missing; 002 is never reached.
    EXPECT_EQ(FramesUntil([&] { return store.IsReady(); }, 10), 2);
    EXPECT_TRUE(store.ObjectList.empty());
}

TEST_F(Stores, NumbersAbove999TakeFourDigits) {
    for (int n = 1; n <= 1000; ++n) AddFruit("Big/", n);
    FruitStore& store = scene.CreateObject("store").AddComponent<FruitStore>("Big/");
    store.Go();
    // 1 to start + 1000 resources + 1 to find 1001 missing = 1002.
    EXPECT_EQ(FramesUntil([&] { return store.IsReady(); }, 1100), 1002);
    ASSERT_EQ(store.ObjectList.size(), 1000u);
    EXPECT_EQ(store.ObjectList.back()->Number, 1000);
}

TEST_F(Stores, TemplatesWithoutTheTypeAreSkippedAndPathsLeavingTheAssetsGiveNothing) {
    // 001 exists but carries no Fruit: it is passed over and does not count as a gap, so 002 still
    // loads.
    scene.RegisterTemplate("Shelf/Fruit001", [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
        return s.CreateObject("no fruit here", parent);
    });
    AddFruit("Shelf/Fruit", 2);
    // Templates do exist under both outside paths, so an empty list means the path was turned
    // down, not that nothing was there.
    AddFruit("../Shelf/Fruit", 1);
    AddFruit("/Shelf/Fruit", 1);
    PlatformTest::LogCapture log;
    FruitStore& store = scene.CreateObject("a").AddComponent<FruitStore>("Shelf/Fruit");
    FruitStore& up = scene.CreateObject("b").AddComponent<FruitStore>("../Shelf/Fruit");
    FruitStore& absolute = scene.CreateObject("c").AddComponent<FruitStore>("/Shelf/Fruit");
    for (FruitStore* s : {&store, &up, &absolute}) s->Go();
    EXPECT_GT(FramesUntil([&] { return store.IsReady() && up.IsReady() && absolute.IsReady(); }, 10), 0);
    EXPECT_EQ(Numbers(store), std::vector<int>{2});
    EXPECT_TRUE(log.Contains("Shelf/Fruit001 has no component"));
    EXPECT_TRUE(up.ObjectList.empty());
    EXPECT_TRUE(absolute.ObjectList.empty());
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(Stores, AManagerWithNoStoresIsReadyOneStepAfterLooking) {
    StoreManager& manager = scene.CreateObject("manager").AddComponent<StoreManager>();
    scene.Step(1.0f / 60);
    EXPECT_FALSE(manager.IsReady());
    manager.Go();
    EXPECT_EQ(FramesUntil([&] { return manager.IsReady(); }, 10), 2);
}

TEST_F(Stores, AManagerLoadsItsOwnAndItsActiveChildrenStoresOneAfterAnother) {
    for (int n : {1, 2}) AddFruit("A/", n);
    AddFruit("B/", 1);
    // Gives the inactive store something to load, so its staying in LIMBO is not for want of a
    // resource.
    AddFruit("Off/", 1);
    scene.RegisterTemplate("C/001", [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& made = s.CreateObject("stone", parent);
        made.AddComponent<Stone>();
        return made;
    });
    Engine::GameObject& root = scene.CreateObject("stores");
    StoreManager& manager = root.AddComponent<StoreManager>();
    FruitStore& b = scene.CreateObject("b", &root.transform()).AddComponent<FruitStore>("B/");
    Engine::GameObject& off = scene.CreateObject("off", &root.transform());
    FruitStore& skipped = off.AddComponent<FruitStore>("Off/");
    off.SetActive(false);
    StoneStore& c = scene.CreateObject("c", &root.transform()).AddComponent<StoneStore>("C/");
    // Added last, yet expected first: the order follows the hierarchy, not the order of creation.
    FruitStore& a = root.AddComponent<FruitStore>("A/");

    manager.Go();
    // the manager's own store first, then the active children in child order
    std::vector<std::string> order;
    const int frames = FramesUntil(
        [&] {
            // The size guards enter each name once, even if several stores turn ready in the same
            // frame.
            if (a.IsReady() && order.empty()) order.push_back("a");
            if (b.IsReady() && order.size() == 1) order.push_back("b");
            if (c.IsReady() && order.size() == 2) order.push_back("c");
            // A store that has left LIMBO has started, so this fails on any frame where b overlaps
            // a.
            EXPECT_FALSE(b.state() != FruitStore::STATE::LIMBO && !a.IsReady()) << "b started before a was done";
            EXPECT_FALSE(c.state() != StoneStore::STATE::LIMBO && !b.IsReady()) << "c started before b was done";
            return manager.IsReady();
        },
        50);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Numbers(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(Numbers(b), std::vector<int>{1});
    EXPECT_EQ(c.ObjectList.size(), 1u);
    EXPECT_EQ(skipped.state(), FruitStore::STATE::LIMBO) << "a store on an inactive child is not driven";

    // Go on a finished manager must leave it ready; the step gives a restart the chance to show.
    manager.Go();
    scene.Step(1.0f / 60);
    EXPECT_TRUE(manager.IsReady());
}

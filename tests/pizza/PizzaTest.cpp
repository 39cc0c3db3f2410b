#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "PizzaScene.h"
#include "effects/Bumper.h"
#include "platform/MeshRenderer.h"
#include "spawning/Pool.h"

using namespace PizzaTest;

namespace {

struct Counts {
    int halves, quarters, slices;
    bool operator==(const Counts&) const = default;
};
Counts CountsOf(const Pizza& p) { return {p.Halves, p.Quarters, p.Slices}; }

std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "(" << c.halves << ", " << c.quarters << ", " << c.slices << ")";
}

// a pizza hanging still at `at`: nothing falls while a test cuts it up
struct Still : World {
    explicit Still(Vector3 at = {0, 3, 0}) : World(false, 0) {
        Launch(at, 0, 0);
        host.Frame();
    }
    // cuts the first sector of a current piece, away from its edges
    void CutPiece(int part) {
        CoolDownPasses();
        Cut(IndexOf(Part(part).Slices.front()), 20);
    }
};

bool AllPiecesAtRest(const World& w) {
    for (int i = 0; i < Brascotto::PizzaLayout::Pieces; ++i) {
        const PizzaPart& p = w.Part(i);
        if (p.state() != PizzaPart::STATE::LIMBO || !p.gameObject().activeSelf() || !p.Body->isKinematic ||
            p.Body->velocity != Vector3(0, 0, 0) || p.Body->angularVelocity != Vector3(0, 0, 0))
            return false;
        if (i > 0 && !p.Slices.empty()) return false;
    }
    return true;
}

}  // namespace

TEST(Pizza, ALaunchedPizzaFliesWithEverythingInPlay) {
    World w;
    w.Launch({0, -11, 0}, 0, 23);
    w.host.Frame();
    EXPECT_EQ(w.pizza->state(), Pizza::STATE::IDLE);
    EXPECT_EQ(w.Whole().state(), PizzaPart::STATE::IDLE);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i).state(), PizzaSlice::STATE::IDLE);
    const auto kind = w.Sector(0)._renderer->sharedMaterial;
    EXPECT_TRUE(kind == w.materials.kinds[0] || kind == w.materials.kinds[1] || kind == w.materials.kinds[2]);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, kind);

    // up to about 23^2 / (2 * 17) above the start, in the air for about 2.7 s
    float top = -100;
    int frames = 0;
    while (!w.pizza->IsDead() && frames < 400) {
        w.host.Frame();
        top = std::max(top, w.Whole().transform().position().y);
        ++frames;
    }
    EXPECT_NEAR(top, -11 + 23.0f * 23.0f / (2 * Gravity), 0.5f);
    EXPECT_TRUE(w.pizza->IsDead());
    EXPECT_NEAR(frames / 60.0f, 2 * 23.0f / Gravity, 0.15f);
    EXPECT_EQ(CountsOf(*w.pizza), (Counts{0, 0, 0}));
}

// The game's slicer, a finger stroke across the flying pizza: two halves that fly apart;
// then a stroke across one half gives (1, 2, 0).
TEST(Pizza, AStrokeCutsItInHalvesThatFlyApartAndASecondCutsAHalf) {
    TouchPlatform touch;
    World w(true);
    w.Launch({0, -11, 0}, 0, 23);
    // near the top of the flight
    w.host.Run(75);
    Vector3 c = w.Whole().transform().position();
    ASSERT_GT(c.y, 2);

    // left to right, a little above the centre: the line falls on the horizontal boundary
    std::vector<Vector2> stroke;
    for (int i = 0; i <= 12; ++i) stroke.push_back(Px(c.x - 4 + 8 * i / 12.0f, c.y + 0.5f));
    w.host.Stroke(0, stroke);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.pizza->Halves == 2; }, 14));
    w.host.Run(14);
    EXPECT_EQ(CountsOf(*w.pizza), (Counts{2, 0, 0}));
    EXPECT_EQ(w.SectorsOf(w.Half(0)), (std::vector<int>{4, 5, 6, 7})) << "the lower half";
    EXPECT_EQ(w.SectorsOf(w.Half(1)), (std::vector<int>{0, 1, 2, 3})) << "the upper half";

    const float gap = glm::distance(w.Middle(w.Half(0)), w.Middle(w.Half(1)));
    w.host.Run(20);
    EXPECT_GT(glm::distance(w.Middle(w.Half(0)), w.Middle(w.Half(1))), gap + 1) << "the halves fly apart";
    EXPECT_LT(w.Middle(w.Half(0)).y, w.Middle(w.Half(1)).y);

    // a stroke straight down through the upper half, right of its centre
    c = w.Half(1).transform().position();
    stroke.clear();
    for (int i = 0; i <= 10; ++i) stroke.push_back(Px(c.x + 0.6f, c.y + 3 - 4.0f * i / 10.0f));
    w.host.Stroke(0, stroke);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.pizza->Quarters == 2; }, 14));
    EXPECT_EQ(CountsOf(*w.pizza), (Counts{1, 2, 0}));
    EXPECT_EQ(w.SectorsOf(w.Quarter(2)), (std::vector<int>{0, 1}));
    EXPECT_EQ(w.SectorsOf(w.Quarter(3)), (std::vector<int>{2, 3}));
}

// Each path cuts the first sector of a current piece in turn; the counts after every cut.
TEST(Pizza, CountsWalkThroughEveryReachableTriple) {
    struct Path {
        const char* name;
        // pieces by Parts index
        std::vector<int> cuts;
        std::vector<Counts> after;
    };
    const Path paths[] = {
        {"one half down to slices, then the other",
         {0, 1, 3, 4, 2, 5, 6},
         {{2, 0, 0}, {1, 2, 0}, {1, 1, 2}, {1, 0, 4}, {0, 2, 4}, {0, 1, 6}, {0, 0, 8}}},
        {"both halves first", {0, 1, 2, 3}, {{2, 0, 0}, {1, 2, 0}, {0, 4, 0}, {0, 3, 2}}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        Still w;
        EXPECT_EQ(CountsOf(*w.pizza), (Counts{0, 0, 0}));
        for (std::size_t i = 0; i < path.cuts.size(); ++i) {
            w.CutPiece(path.cuts[i]);
            EXPECT_EQ(CountsOf(*w.pizza), path.after[i]) << "after cutting piece " << path.cuts[i];
        }
    }
}

TEST(Pizza, ARightPizzaSnapsIntoItsBoxAndAddsOneBox) {
    Still w;
    w.CutPiece(0);
    w.host.Run(10);
    // held still, so the sectors' places can be compared across the frame they change parents
    for (int i = 0; i < 3; ++i) w.Part(i).Body->velocity = Vector3(0, 0, 0);
    w.pizza->Deactivate(false);
    w.host.Frame();
    EXPECT_EQ(w.pizza->state(), Pizza::STATE::DEACTIVATING);

    // the pieces linger 0.25 s; in the frame the last one goes, the sectors stay where they are
    std::vector<Vector3> before;
    while (w.pizza->state() == Pizza::STATE::DEACTIVATING && w.host.frames() < 1000) {
        before.clear();
        for (int i = 0; i < 8; ++i) before.push_back(w.Sector(i).transform().position());
        w.host.Frame();
    }
    ASSERT_EQ(w.pizza->state(), Pizza::STATE::SLICES_SNAPPING_BACK);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(w.Part(i).gameObject().activeSelf());
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(w.Sector(i).gameObject().activeInHierarchy());
        EXPECT_EQ(w.Sector(i).transform().parent(), w.pizza->_pizzaBox);
        EXPECT_NEAR(glm::distance(w.Sector(i).transform().position(), before[i]), 0, 1e-4f);
    }
    EXPECT_NEAR(glm::distance(w.pizza->_pizzaBox->position(), w.pizza->snapPos()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(w.pizza->snapPos(), before[0]), 0, 1e-4f) << "the box goes where sector 0 is";

    // within about half a second the sectors are in the box and gone, and the box shows
    int frames = 0;
    while (w.pizza->state() == Pizza::STATE::SLICES_SNAPPING_BACK && frames < 100) {
        w.host.Frame();
        ++frames;
    }
    EXPECT_LE(frames, 32);
    ASSERT_EQ(w.pizza->state(), Pizza::STATE::BOXING_UP);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(w.Sector(i).gameObject().activeSelf());
        EXPECT_EQ(w.Sector(i).transform().localPosition(), Vector3(0, 0, 0));
    }
    EXPECT_TRUE(w.pizza->_pizzaBoxRenderer->enabled());
    EXPECT_EQ(w.boxes->currentBox(), 0);
    w.host.Frame();
    EXPECT_EQ(w.pizza->_bumper->state(), Bumper::STATE::ANIMATING);

    // 0.3 s later one box is added, once
    w.host.Run(18);
    EXPECT_TRUE(w.pizza->IsDeactivated());
    EXPECT_EQ(w.boxes->currentBox(), 1);
    w.host.Run(60);
    EXPECT_EQ(w.boxes->currentBox(), 1);
}

TEST(Pizza, TheBoxStaysInsideTheLimits) {
    Still w({20, -11, 0});
    w.pizza->Deactivate(false);
    w.host.RunUntil([&] { return w.pizza->state() == Pizza::STATE::SLICES_SNAPPING_BACK; }, 60);
    EXPECT_EQ(w.pizza->snapPos(), Vector3(16, -8, 0));
    EXPECT_EQ(w.pizza->_pizzaBox->position(), Vector3(16, -8, 0));
}

TEST(Pizza, AWrongPizzaShowsTheBadMaterialAndVanishesWithoutABox) {
    Still w;
    w.CutPiece(0);
    w.host.Run(10);
    w.pizza->Deactivate(true);
    // judged in this frame, the pieces act on it in the next
    w.host.Run(2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, w.materials.bad);
    w.host.Run(12);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, w.materials.bad) << "until they go";
    EXPECT_TRUE(w.host.RunUntil([&] { return w.pizza->IsDeactivated(); }, 5));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(w.Sector(i).gameObject().activeInHierarchy());
    w.host.Run(60);
    EXPECT_FALSE(w.pizza->_pizzaBoxRenderer->enabled());
    EXPECT_EQ(w.boxes->currentBox(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_NE(w.Sector(i).transform().parent(), w.pizza->_pizzaBox);
}

TEST(Pizza, ResetLeavesEveryPieceAtRestAndOnlyTheWholeHoldingSectors) {
    struct Row {
        const char* name;
        bool bad;
        int settle;
    };
    // taken back at the end of each ending, and in the middle of one
    const Row rows[] = {
        {"after the right ending", false, 200}, {"after the wrong ending", true, 200}, {"while boxing up", false, 30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Still w;
        w.CutPiece(0);
        w.CutPiece(1);
        w.CutPiece(3);
        w.pizza->Deactivate(row.bad);
        w.host.Run(row.settle);
        w.pizza->ResetObject();

        EXPECT_EQ(w.pizza->state(), Pizza::STATE::READY);
        EXPECT_EQ(CountsOf(*w.pizza), (Counts{0, 0, 0}));
        EXPECT_FALSE(w.pizza->_pizzaBoxRenderer->enabled());
        EXPECT_TRUE(AllPiecesAtRest(w));
        EXPECT_EQ(w.Whole().Slices, w.pizza->_slices);
        for (int i = 0; i < 8; ++i) {
            const PizzaSlice& s = w.Sector(i);
            EXPECT_EQ(s.transform().parent(), &w.Whole().transform());
            EXPECT_EQ(s.transform().localPosition(), Vector3(0, 0, 0));
            EXPECT_TRUE(s.gameObject().activeSelf());
            EXPECT_EQ(s.state(), PizzaSlice::STATE::READY);
        }

        // and it flies again like a fresh one
        w.Launch({0, 3, 0}, 0, 0);
        w.host.Frame();
        w.CutPiece(0);
        EXPECT_EQ(CountsOf(*w.pizza), (Counts{2, 0, 0}));
    }
}

TEST(Pizza, DeadOnlyOnceTheLastSectorIsOffTheScreen) {
    World w;
    w.Launch({0, -11, 0}, 0, 23);
    w.host.Run(60);
    // across the middle, pieces sent sideways in opposite directions
    w.Cut(0, 5);
    w.Half(0).Body->velocity += Vector3(12, 0, 0);
    w.Half(1).Body->velocity += Vector3(-3, 0, 0);
    bool someOff = false;
    while (!w.pizza->IsDead() && w.host.frames() < 600) {
        w.host.Frame();
        int off = 0;
        for (int i = 0; i < 8; ++i) off += w.Sector(i).OffTheMap;
        if (off > 0 && off < 8) {
            someOff = true;
            EXPECT_EQ(w.pizza->state(), Pizza::STATE::IDLE);
        }
    }
    EXPECT_TRUE(someOff);
    EXPECT_TRUE(w.pizza->IsDead());
}

// A scene that gives a pizza no materials: it keeps the material its sectors show, also after a flash.
TEST(Pizza, WithoutMaterialsItStillFliesAndSplits) {
    World w(false, 0);
    const auto before = w.Sector(0)._renderer->sharedMaterial;
    w.pizza->_pizzaMaterials.clear();
    w.Launch({0, 3, 0}, 0, 0);
    w.host.Frame();
    EXPECT_EQ(w.Sector(0)._renderer->sharedMaterial, before);
    w.Cut(0, 20);
    EXPECT_EQ(w.Sector(0)._renderer->sharedMaterial, w.materials.sliced);
    w.host.Run(10);
    EXPECT_EQ(CountsOf(*w.pizza), (Counts{2, 0, 0}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, before);
}

// Each kind flashes its own tint on a split, so a cut pizza never turns into another look.
TEST(Pizza, ASplitFlashesTheLaunchedKindsOwnFlash) {
    World w(false, 0);
    const std::vector<Engine::MaterialPtr> flashes = {Plain("flash0"), Plain("flash1"), Plain("flash2")};
    w.pizza->_slicedMaterials = flashes;
    w.Launch({0, 3, 0}, 0, 0);
    w.host.Frame();
    const auto& kinds = w.pizza->_pizzaMaterials;
    const auto shown = std::find(kinds.begin(), kinds.end(), w.Sector(0)._renderer->sharedMaterial);
    ASSERT_NE(shown, kinds.end());
    const auto kind = static_cast<std::size_t>(shown - kinds.begin());
    w.Cut(0, 20);
    EXPECT_EQ(w.Sector(0)._renderer->sharedMaterial, flashes[kind]);
    w.host.Run(10);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, kinds[kind]) << "back after the flash";
}

// The template as a pool's: every copy its own layer, pieces and sector renderers alike.
TEST(Pizza, CopiesFromOnePoolAreOnDifferentLayers) {
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.BeginBuild();
    auto& root = scene.CreateObject("PoolRoot");
    auto& pool = scene.CreateObject("Pizzas").AddComponent<Pool>();
    pool._poolRoot = &root.transform();
    pool._poolSize = 2;
    Brascotto::PizzaMaterials materials;
    materials.kinds = {Plain("kind")};
    pool._template = Brascotto::PizzaTemplate(materials);
    scene.EndBuild();
    pool.Initialize();

    std::set<int> layers;
    for (int i = 0; i < 2; ++i) {
        auto* pizza = dynamic_cast<Pizza*>(pool.PoolAt(i));
        ASSERT_NE(pizza, nullptr);
        EXPECT_FALSE(pizza->gameObject().activeSelf()) << "copies wait switched off";
        const int layer = pizza->Parts.front()->gameObject().layer();
        for (const PizzaPart* p : pizza->Parts) EXPECT_EQ(p->gameObject().layer(), layer);
        for (const PizzaSlice* s : pizza->_slices) EXPECT_EQ(s->_renderer->gameObject().layer(), layer);
        layers.insert(layer);
    }
    EXPECT_EQ(layers, (std::set<int>{9, 10}));
}

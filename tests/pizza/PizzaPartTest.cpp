#include <gtest/gtest.h>

#include <vector>

#include "PizzaScene.h"
#include "rules/PersistentStats.h"

using namespace PizzaTest;

namespace {

// degrees past a sector's first edge at which a cut leaves it: nearer A, nearer B
constexpr float ByA = 40;
constexpr float ByB = 5;

struct SectorCut {
    int sector;
    float degreesIn;
};

// a pizza hanging still at (0, 3): nothing falls while a test cuts it up
struct Still : World {
    Still() : World(false, 0) {
        Launch({0, 3, 0}, 0, 0);
        host.Frame();
    }
};

}  // namespace

TEST(PizzaPart, TheWholeSplitsOnTheBoundaryNearerTheCut) {
    struct Row {
        const char* name;
        std::vector<SectorCut> cuts;
        std::vector<int> half0, half1;
    };
    const Row rows[] = {
        {"sector 2 near A", {{2, ByA}}, {3, 4, 5, 6}, {7, 0, 1, 2}},
        {"sector 2 near B", {{2, ByB}}, {2, 3, 4, 5}, {6, 7, 0, 1}},
        {"sector 7 near A wraps to 0", {{7, ByA}}, {0, 1, 2, 3}, {4, 5, 6, 7}},
        {"sector 7 near B", {{7, ByB}}, {7, 0, 1, 2}, {3, 4, 5, 6}},
        {"sectors 5 and 1 in one frame: 1 decides", {{5, ByB}, {1, ByB}}, {1, 2, 3, 4}, {5, 6, 7, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Still w;
        for (const SectorCut& c : row.cuts) w.SliceCall(c.sector, c.degreesIn);
        w.host.Frame();
        EXPECT_EQ(w.SectorsOf(w.Half(0)), row.half0);
        EXPECT_EQ(w.SectorsOf(w.Half(1)), row.half1);
        for (int h = 0; h < 2; ++h)
            for (const PizzaSlice* s : w.Half(h).Slices) EXPECT_EQ(s->transform().parent(), &w.Half(h).transform());
        EXPECT_TRUE(w.Whole().IsSplit());
        EXPECT_TRUE(w.Whole().Body->isKinematic);
        EXPECT_EQ(w.Whole().Slices.size(), 8u) << "the whole keeps its list for the next launch";
        EXPECT_EQ(w.Half(0).state(), PizzaPart::STATE::IDLE) << "sub-pieces start in the frame of the split";
        EXPECT_EQ(w.pizza->Halves, 2);
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(w.Quarter(q).state(), PizzaPart::STATE::LIMBO);
            EXPECT_TRUE(w.Quarter(q).Slices.empty());
        }
    }
}

// A half splits into its sectors 0-1 and 2-3 whichever of them is cut; the whole was cut on 2 near A,
// so half 0 holds 3, 4, 5, 6.
TEST(PizzaPart, AHalfSplitsIntoItsFirstAndLastTwoWhicheverSectorIsCut) {
    for (int cutSector : {3, 4, 5, 6}) {
        SCOPED_TRACE(cutSector);
        Still w;
        w.Cut(2, ByA);
        w.CoolDownPasses();
        w.Cut(cutSector, 20);
        EXPECT_EQ(w.SectorsOf(w.Quarter(0)), (std::vector<int>{3, 4}));
        EXPECT_EQ(w.SectorsOf(w.Quarter(1)), (std::vector<int>{5, 6}));
        EXPECT_TRUE(w.Half(0).Slices.empty()) << "a split piece holds nothing";
        EXPECT_EQ(w.SectorsOf(w.Half(1)), (std::vector<int>{7, 0, 1, 2})) << "the other half is untouched";
        EXPECT_EQ(w.Half(1).state(), PizzaPart::STATE::IDLE);
    }
}

TEST(PizzaPart, ACutDuringTheCoolDownDoesNotSplitTheNewPieces) {
    Still w;
    w.Cut(2, ByA);
    w.host.Run(5);
    w.Cut(4, 20);
    w.host.Frame();
    EXPECT_FALSE(w.Half(0).IsSplit());
    EXPECT_EQ(w.pizza->Quarters, 0);
}

// Both pushes carry twice the cut vector; only their direction terms differ, and those part the pieces.
TEST(PizzaPart, SubPiecesShareTheCutsPushAndLeaveAwayFromEachOther) {
    struct Row {
        const char* name;
        // in turn, the cool-down passing between them; the last one makes the pieces a and b
        std::vector<SectorCut> cuts;
        int a, b;
    };
    const Row rows[] = {
        {"the halves", {{2, ByA}}, 1, 2},
        {"the quarters", {{6, ByB}, {6, 30}}, 3, 4},
        {"the slices", {{6, ByB}, {6, 30}, {6, 20}}, 7, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Still w;
        for (std::size_t i = 0; i < row.cuts.size(); ++i) {
            if (i > 0) w.CoolDownPasses();
            w.Cut(row.cuts[i].sector, row.cuts[i].degreesIn);
        }
        const PizzaPart& a = w.Part(row.a);
        const PizzaPart& b = w.Part(row.b);
        ASSERT_EQ(a.state(), PizzaPart::STATE::IDLE);
        const Vector3 cut = w.Sector(row.cuts.back().sector).SliceForce * 2.0f;
        // what is left of each push is its own direction term: a marker offset, doubled
        const float term = 2 * Brascotto::PizzaLayout::PushMarkerDistance;
        EXPECT_NEAR(glm::length(a.pushForce() - cut), term, 1e-3f);
        EXPECT_NEAR(glm::length(b.pushForce() - cut), term, 1e-3f);
        EXPECT_EQ(a.pushForce().z, 0);
        EXPECT_GT(glm::dot(a.pushForce() - b.pushForce(), w.Middle(a) - w.Middle(b)), 0) << "they part";
    }
}

TEST(PizzaPart, NewPiecesFlashTheSlicedMaterialForATenthOfASecond) {
    Still w;
    const Engine::MaterialPtr kind = w.Sector(0)._renderer->sharedMaterial;
    ASSERT_TRUE(kind);
    w.Cut(0, ByB);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, w.materials.sliced);
    w.host.Run(7);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Sector(i)._renderer->sharedMaterial, kind);
}

TEST(PizzaPart, AUncutHalfKeepsItsSectorsAndItsQuartersStayEmpty) {
    Still w;
    w.Cut(0, ByB);
    w.host.Run(60);
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(w.Half(h).state(), PizzaPart::STATE::IDLE);
        EXPECT_EQ(w.Half(h).Slices.size(), 4u);
    }
    for (int q = 0; q < 4; ++q) EXPECT_EQ(w.Quarter(q).state(), PizzaPart::STATE::LIMBO);
}

TEST(PizzaPart, ASlicePieceNeverSplits) {
    Still w;
    w.Cut(0, ByB);
    w.CoolDownPasses();
    w.Cut(0, 20);
    w.CoolDownPasses();
    w.Cut(0, 20);
    const PizzaPart& piece = w.Part(7);
    ASSERT_EQ(w.SectorsOf(piece), (std::vector<int>{0}));
    w.CoolDownPasses();
    w.Cut(0, 20);
    EXPECT_EQ(piece.state(), PizzaPart::STATE::IDLE);
    EXPECT_EQ(w.Sector(0).state(), PizzaSlice::STATE::COOLDOWN) << "the cut only cools its sector";
    EXPECT_EQ(w.pizza->Slices, 2);
}

// A piece whose list of sub-pieces is empty has nowhere to hand its sectors,
// but a cut still stops it, cools its sectors down and scores the split.
TEST(PizzaPart, APieceWithSectorsButNoSubPiecesStopsCoolsDownAndScoresWhenCut) {
    struct Row {
        const char* name;
        // cut first, the cool-down passing after each; the last cut is on the bare piece
        std::vector<SectorCut> before;
        int piece;
        SectorCut cut;
        std::vector<int> sectors;
        bool keepsItsList;
    };
    const Row rows[] = {
        {"the whole", {}, 0, {2, ByA}, {0, 1, 2, 3, 4, 5, 6, 7}, true},
        {"a half", {{2, ByA}}, 1, {4, 20}, {3, 4, 5, 6}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Still w;
        for (const SectorCut& c : row.before) {
            w.Cut(c.sector, c.degreesIn);
            w.CoolDownPasses();
        }
        PizzaPart& piece = w.Part(row.piece);
        ASSERT_EQ(piece.state(), PizzaPart::STATE::IDLE);
        ASSERT_EQ(w.SectorsOf(piece), row.sectors);
        piece.Parts.clear();
        // multiplier 1: a split scores its base 5 points
        Brascotto::PersistentStats::ResetSessionStats();

        w.Cut(row.cut.sector, row.cut.degreesIn);
        // the sectors take up the cool-down in their next step
        w.host.Frame();
        EXPECT_TRUE(piece.IsSplit());
        ASSERT_NE(piece.Body, nullptr);
        EXPECT_TRUE(piece.Body->isKinematic) << "its body stops";
        for (int s : row.sectors) {
            EXPECT_EQ(w.Sector(s).state(), PizzaSlice::STATE::COOLDOWN) << "sector " << s;
            EXPECT_FALSE(w.Sector(s).Sliced) << "sector " << s;
        }
        EXPECT_EQ(Brascotto::PersistentStats::SessionScore, 5) << "the split scores";
        EXPECT_EQ(piece.Slices.empty(), !row.keepsItsList);
    }
}

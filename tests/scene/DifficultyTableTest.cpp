/*
 * Checks the difficulty table row by row: each row holds a least and a most number of pizzas per
 * cut configuration. Counts may not fall from one row to the next, nor rise within a row as a cut
 * needs more strokes.
 */
#include <gtest/gtest.h>

#include "pizza/PartList.h"
#include "scene/DifficultyTable.h"

using Brascotto::DifficultyManager;
using Brascotto::PartList;

namespace {

// strokes a cut takes: one fewer than its pieces
int Strokes(int config) {
    PartList p;
    p.SetConfig(static_cast<PartList::CONFIGURATION>(config));
    return p.Halves + p.Quarters + p.Slices - 1;
}

}  // namespace

TEST(DifficultyTable, RampsFromOneOrTwoPizzasToAboutSixWithFewerForHarderCuts) {
    const auto table = Brascotto::MakeDifficultyTable();
    // Stops here on a shorter table, as front() and back() below need rows to read.
    ASSERT_GE(table.size(), 2u);
    constexpr int N = DifficultyManager::Configurations;
    for (std::size_t e = 0; e < table.size(); ++e) {
        SCOPED_TRACE(e);
        for (int c = 0; c < N; ++c) {
            const auto i = static_cast<std::size_t>(c);
            EXPECT_GE(table[e].MinPizzas[i], 1) << "no wave without pizzas";
            EXPECT_LE(table[e].MinPizzas[i], table[e].MaxPizzas[i]);
            if (e > 0) {
                EXPECT_GE(table[e].MinPizzas[i], table[e - 1].MinPizzas[i]) << "never easier than the last";
                EXPECT_GE(table[e].MaxPizzas[i], table[e - 1].MaxPizzas[i]);
            }
            for (int h = 0; h < N; ++h) {
                // Only a strictly harder cut h is held against c; cuts with equal strokes, c
                // itself included, may differ either way.
                if (Strokes(h) <= Strokes(c)) continue;
                const auto j = static_cast<std::size_t>(h);
                EXPECT_LE(table[e].MaxPizzas[j], table[e].MaxPizzas[i]) << "cut " << h << " vs " << c;
                EXPECT_LE(table[e].MinPizzas[j], table[e].MinPizzas[i]) << "cut " << h << " vs " << c;
            }
        }
    }
    EXPECT_LE(table.front().MaxPizzas[PartList::TWO_HALVES], 2);
    EXPECT_EQ(table.back().MaxPizzas[PartList::TWO_HALVES], 6);
    // Strict, because the loop above would also accept a last row with the same count for every
    // cut.
    EXPECT_LT(table.back().MaxPizzas[PartList::EIGHT_SLICES], table.back().MaxPizzas[PartList::TWO_HALVES]);
}

/*
 * Builds the difficulty table by pairing two constant grids, row by row, into the least and most
 * pizzas for each cut.
 */
#include "scene/DifficultyTable.h"

#include <array>

namespace Brascotto {

namespace {

// Both grids need this many rows; a row left out would still compile and be value-initialised.
constexpr int Entries = 8;
using Row = DifficultyManager::Counts;

// columns: the cuts in PartList order, with the strokes each takes:
//  halves(1) 1/2+2/4(2) 1/2+1/4+2/8(3) 1/2+4/8(4) four 1/4(3) 3/4+2/8(4) 2/4+4/8(5) 1/4+6/8(6) eight 1/8(7)
constexpr std::array<Row, Entries> Least{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, 1, 1, 2, 1, 1, 1, 1},
    {3, 2, 2, 1, 2, 1, 1, 1, 1},
    {3, 3, 2, 2, 2, 2, 1, 1, 1},
    {4, 3, 2, 2, 3, 2, 2, 1, 1},
    {4, 4, 3, 2, 3, 2, 2, 2, 2},
}};
// Each number is at least the one in the same place in Least, and no column falls from one entry
// to the next. Entry 5 asks for 3 to 4 pizzas in halves.
constexpr std::array<Row, Entries> Most{{
    {2, 2, 1, 1, 2, 1, 1, 1, 1},
    {2, 2, 2, 1, 2, 1, 1, 1, 1},
    {3, 2, 2, 2, 2, 2, 1, 1, 1},
    {3, 3, 2, 2, 3, 2, 2, 1, 1},
    {4, 3, 3, 2, 3, 2, 2, 2, 1},
    {4, 4, 3, 3, 4, 3, 2, 2, 2},
    {5, 4, 4, 3, 4, 3, 3, 2, 2},
    {6, 5, 4, 3, 5, 4, 3, 3, 2},
}};

}  // namespace

std::vector<DifficultyManager::Difficulty> MakeDifficultyTable() {
    std::vector<DifficultyManager::Difficulty> table(Entries);
    for (int e = 0; e < Entries; ++e) {
        table[static_cast<std::size_t>(e)].MinPizzas = Least[static_cast<std::size_t>(e)];
        table[static_cast<std::size_t>(e)].MaxPizzas = Most[static_cast<std::size_t>(e)];
    }
    return table;
}

}  // namespace Brascotto

// The scene's difficulty table: how many pizzas a random wave asks for.
//
// Eight entries, easiest first. Entry 0 asks for one or two pizzas of the
// simple cuts and one of the hard ones; the last asks for up to six pizzas in
// halves and two or three in eight slices. Harder cuts (more strokes) never
// ask for more pizzas than easier ones in the same entry, and no entry asks
// for a wave without pizzas.
#pragma once

#include <vector>

#include "rules/DifficultyManager.h"

namespace Brascotto {

std::vector<DifficultyManager::Difficulty> MakeDifficultyTable();

}  // namespace Brascotto

// Brascotto::GameRules: the rules of one game, in one table: lives, extra
// lives, launches, bonus items, slow motion and the fixed waves of each level.
//
// The session plays by it, the HUD shows as many lives as it gives, the
// countdown formats whatever slow motion it gives; the scene hands it over
// (BuildGameScene), and tests build the game with other values to show that
// nothing else keeps a copy of a rule.
#pragma once

#include <array>

#include "pizza/PartList.h"

namespace Brascotto {

struct GameRules {
    // waves per level
    static constexpr int WAVES = 10;
    // rows of fixed waves; every level past the last row plays the last row
    static constexpr int LEVEL_ROWS = 2;

    // one wave: the cut asked for and the pizzas to finish; a RANDOM wave
    // draws its cut, and its count from the difficulty table, when the level starts
    struct Wave {
        PartList::CONFIGURATION cut = PartList::RANDOM;
        int count = 0;
    };

    // lives at the start of a game, and the most a player can hold
    int lives = 3;
    // session score between two extra lives
    int extraLifeScore = 50000;
    // seconds of level time between two launches
    float spawnInterval = 0.75f;
    // seconds of level time between two bonus items
    float bonusInterval = 20;
    // slow motion lasts this long in real time, at this time scale; physics
    // steps and the largest frame step shrink with it, so each real second is
    // stepped as finely as in normal play
    float slowMoSeconds = 7;
    float slowMoScale = 0.5f;
    float slowMoFixedStep = 0.01f;
    float slowMoMaximumStep = 0.05f;

    using C = PartList::CONFIGURATION;
    // the first level teaches each cut in turn, then mixes; later ones are random throughout
    std::array<std::array<Wave, WAVES>, LEVEL_ROWS> levels = {{
        {{{C::TWO_HALVES, 1},
          {C::FOUR_QUARTS, 1},
          {C::EIGHT_SLICES, 1},
          {C::TWO_HALVES, 2},
          {C::FOUR_QUARTS, 2},
          {C::EIGHT_SLICES, 1},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0}}},
        {{{C::RANDOM, 3},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0},
          {C::RANDOM, 0}}},
    }};
};

}  // namespace Brascotto

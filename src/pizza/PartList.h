// Brascotto::PartList: the cut one wave asks for, and whether a pizza can still make it.
//
// A plain record: the asked-for configuration and the halves, quarters and
// slices it means. Cuts cannot be undone, so Impossible tells whether a
// pizza's pieces so far have gone past the demand; only its quarters and
// slices decide, which is exact over the counts cutting can reach.
#pragma once

namespace Brascotto {

class Pizza;

class PartList {
public:
    enum CONFIGURATION : int {
        NONE = -2,
        RANDOM = -1,
        TWO_HALVES = 0,
        ONE_HALF_TWO_QUARTS = 1,
        ONE_HALF_ONE_QUART_TWO_SLICES = 2,
        ONE_HALF_FOUR_SLICES = 3,
        FOUR_QUARTS = 4,
        THREE_QUARTS_TWO_SLICES = 5,
        TWO_QUARTS_FOUR_SLICES = 6,
        ONE_QUART_SIX_SLICES = 7,
        EIGHT_SLICES = 8,
        TOTAL = 9,
    };

    // the demand; after SetConfig(RANDOM) the configuration drawn
    CONFIGURATION Config = NONE;
    // the piece counts of the demand
    int Halves = 0;
    int Quarters = 0;
    int Slices = 0;

    // operations
    // Sets the demand; RANDOM draws one of the nine real configurations. A value
    // outside the table (TOTAL included) is kept in Config and leaves the counts as they were.
    void SetConfig(CONFIGURATION config);
    // true when the pizza's counts can no longer reach config; a null pizza never is
    static bool Impossible(const Pizza& pizza, CONFIGURATION config);
    static bool Impossible(const Pizza* pizza, CONFIGURATION config);
    // the same on bare counts
    static bool Impossible(int quarters, int slices, CONFIGURATION config);
};

}  // namespace Brascotto

/*
 * SetConfig turns a configuration into piece counts through a table, and the Impossible overloads
 * all end in one switch that compares a pizza's quarters and slices with the limits of a
 * configuration. The switch is independent of the stored demand, so any configuration can be asked
 * about.
 */
#include "pizza/PartList.h"

#include "pizza/Pizza.h"
#include "platform/Random.h"

namespace Brascotto {

namespace {

struct Counts {
    int halves, quarters, slices;
};

// by configuration, TWO_HALVES .. EIGHT_SLICES
constexpr Counts Demands[] = {
    {2, 0, 0}, {1, 2, 0}, {1, 1, 2}, {1, 0, 4}, {0, 4, 0}, {0, 3, 2}, {0, 2, 4}, {0, 1, 6}, {0, 0, 8},
};

}  // namespace

void PartList::SetConfig(CONFIGURATION config) {
    Config = config;
    if (config == RANDOM) Config = static_cast<CONFIGURATION>(Engine::Random::Range(0, static_cast<int>(TOTAL)));
    if (Config == NONE) {
        Halves = Quarters = Slices = 0;
    } else if (Config >= TWO_HALVES && Config < TOTAL) {
        // Config is the index itself, so the rows must stay in enum order: 2 picks {1, 1, 2}, one
        // half, one quarter and two slices.
        const Counts& c = Demands[Config];
        Halves = c.halves;
        Quarters = c.quarters;
        Slices = c.slices;
    }
}

bool PartList::Impossible(const Pizza& pizza, CONFIGURATION config) {
    return Impossible(pizza.Quarters, pizza.Slices, config);
}

bool PartList::Impossible(const Pizza* pizza, CONFIGURATION config) { return pizza && Impossible(*pizza, config); }

bool PartList::Impossible(int q, int s, CONFIGURATION config) {
    switch (config) {
        case TWO_HALVES:
            return q > 0 || s > 0;
        // Halves need no test: with four quarters and no slices, q > 2 already shows that the
        // second half was cut.
        case ONE_HALF_TWO_QUARTS:
            return q > 2 || s > 0;
        case ONE_HALF_ONE_QUART_TWO_SLICES:
            return q > 2 || s > 2;
        case ONE_HALF_FOUR_SLICES:
            // (0, 2, 4) is the one reachable state with Q = 2, S = 4 and no half left
            return q > 2 || s > 4 || (q == 2 && s == 4);
        case FOUR_QUARTS:
            return s > 0;
        case THREE_QUARTS_TWO_SLICES:
            return s > 2;
        case TWO_QUARTS_FOUR_SLICES:
            return s > 4;
        case ONE_QUART_SIX_SLICES:
            return s > 6;
        // Further cuts turn every piece into slices, so this demand stays reachable; the other
        // values ask for nothing.
        case EIGHT_SLICES:
        case NONE:
        case RANDOM:
        case TOTAL:
            break;
    }
    return false;
}

}  // namespace Brascotto

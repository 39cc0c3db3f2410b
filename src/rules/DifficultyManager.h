// Brascotto::DifficultyManager: the table of difficulty entries random waves
// take their pizza counts from.
//
// Each entry gives, per concrete cut (PartList configurations 0..8), the
// least and the greatest number of pizzas in a random wave asking for it. The
// game session picks the entry and draws the count itself.
//
// The scene must give at least one entry. Read entries through Entry(), which
// never fails: a negative index or one past the end reads the last entry, and
// an empty table reads Fallback() (one pizza for every cut), so a table the
// scene left empty cannot break a wave's set-up.
// An empty table is reported on the log when the manager wakes, as are
// entries whose counts are negative or whose least exceeds their greatest;
// those are mended there (negatives to 0, the greatest raised to the least).
#pragma once

#include <array>
#include <vector>

#include "pizza/PartList.h"
#include "platform/Component.h"

namespace Brascotto {

class DifficultyManager : public Engine::Component {
public:
    // one entry per concrete cut
    static constexpr int Configurations = PartList::TOTAL;
    using Counts = std::array<int, Configurations>;

    struct Difficulty {
        // indexed by PartList::CONFIGURATION 0..8
        Counts MinPizzas{};
        Counts MaxPizzas{};
    };

    // scene: easiest first
    std::vector<Difficulty> DifficultySet;

    // queries
    // the MaxPizzas of entry difficultyIndex, read as Entry() reads
    const Counts& GetDifficulty(int difficultyIndex) const;
    // entry index; the last entry for a negative index or one past the end,
    // Fallback() when the table is empty
    const Difficulty& Entry(int index) const;
    bool HasEntries() const { return !DifficultySet.empty(); }
    int Count() const { return static_cast<int>(DifficultySet.size()); }
    // what an empty table reads: one pizza for every cut
    static const Difficulty& Fallback();

protected:
    // lifecycle
    void Awake() override;
};

}  // namespace Brascotto

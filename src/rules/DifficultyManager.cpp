/*
 * Turns the scene's table of pizza counts into entries that can be read with any index: Awake
 * mends bad ranges in place when the manager wakes, and Entry answers each lookup with a real
 * entry or the shared fallback.
 */
#include "rules/DifficultyManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Brascotto {

const DifficultyManager::Counts& DifficultyManager::GetDifficulty(int difficultyIndex) const {
    return Entry(difficultyIndex).MaxPizzas;
}

const DifficultyManager::Difficulty& DifficultyManager::Entry(int index) const {
    if (DifficultySet.empty()) return Fallback();
    const int last = Count() - 1;
    // With three entries, -1 and 5 both read entry 2. The cast below needs the index in range by
    // now.
    if (index < 0 || index > last) index = last;
    return DifficultySet[static_cast<std::size_t>(index)];
}

const DifficultyManager::Difficulty& DifficultyManager::Fallback() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const Difficulty one = [] {
        Difficulty d;
        d.MinPizzas.fill(1);
        d.MaxPizzas.fill(1);
        return d;
    }();
    return one;
}

void DifficultyManager::Awake() {
    const std::string who = "DifficultyManager " + gameObject().name() + ": ";
    if (DifficultySet.empty()) {
        Engine::Log::Line(who + "no difficulty entries; random waves ask for one pizza");
        return;
    }
    for (std::size_t e = 0; e < DifficultySet.size(); ++e) {
        Difficulty& d = DifficultySet[e];
        for (int c = 0; c < Configurations; ++c) {
            int& least = d.MinPizzas[static_cast<std::size_t>(c)];
            int& most = d.MaxPizzas[static_cast<std::size_t>(c)];
            if (least >= 0 && most >= least) continue;
            Engine::Log::Line(who + "entry " + std::to_string(e) + ", cut " + std::to_string(c) + ": pizzas " +
                              std::to_string(least) + ".." + std::to_string(most) + " mended");
            // The least is mended first because the greatest is compared with it: -2..-5 becomes
            // 0..0, and 4..2 becomes 4..4.
            if (least < 0) least = 0;
            if (most < least) most = least;
        }
    }
}

}  // namespace Brascotto

/*
 * Copies four persistent counters into their texts before the base menu handles a request to show;
 * a request to hide leaves the texts alone.
 */
#include "menus/StatsMenu.h"

#include <string>

#include "platform/TextMesh.h"
#include "rules/PersistentStats.h"

namespace Brascotto {

void StatsMenu::Write(Engine::TextMesh* text, Engine::TextMesh* shadow, int value) {
    const std::string digits = std::to_string(value);
    // Both meshes get the same string, so text and shadow cannot differ.
    if (text) text->SetText(digits);
    if (shadow) shadow->SetText(digits);
}

void StatsMenu::Show(bool show) {
    if (show) {
        Write(_pizzas, _pizzasShadow, PersistentStats::PizzasSlicedGood);
        Write(_halfs, _halfsShadow, PersistentStats::Halves);
        Write(_quarts, _quartsShadow, PersistentStats::Quarters);
        Write(_slices, _slicesShadow, PersistentStats::Slices);
    }
    MenuBase::Show(show);
}

bool StatsMenu::MenuInitializingUpdate() { return true; }

void StatsMenu::MenuShowingUpdate() {}

}  // namespace Brascotto

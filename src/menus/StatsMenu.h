// Brascotto::StatsMenu: the lifetime statistics.
//
// Show(true) writes the lifetime counts of right pizzas, halves, quarters
// and slices (each into a text and its shadow) when it is asked; the texts
// do not follow the counters while the menu is shown.
#pragma once

#include "menus/MenuBase.h"

namespace Engine {
class TextMesh;
}

namespace Brascotto {

class StatsMenu : public Kestravel::UI::Menu::MenuBase {
public:
    // scene; any may be null
    Engine::TextMesh* _pizzas = nullptr;
    Engine::TextMesh* _pizzasShadow = nullptr;
    Engine::TextMesh* _halfs = nullptr;
    Engine::TextMesh* _halfsShadow = nullptr;
    Engine::TextMesh* _quarts = nullptr;
    Engine::TextMesh* _quartsShadow = nullptr;
    Engine::TextMesh* _slices = nullptr;
    Engine::TextMesh* _slicesShadow = nullptr;

    // requests
    void Show(bool show) override;

    // a counter as a decimal number into a text and its shadow; null texts are skipped
    static void Write(Engine::TextMesh* text, Engine::TextMesh* shadow, int value);

protected:
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;
};

}  // namespace Brascotto

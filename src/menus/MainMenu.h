// Brascotto::MainMenu: the title screen's menu: start, statistics, language, sound and the rest; its buttons are routed
// by MenuManager. It has no behaviour beyond the base menu's: it is ready in its first initialising step and does
// nothing of its own while shown.
#pragma once

#include "menus/MenuBase.h"

namespace Brascotto {

class MainMenu : public Kestravel::UI::Menu::MenuBase {
protected:
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;
};

}  // namespace Brascotto

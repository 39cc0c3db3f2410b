// Brascotto::PauseMenu: shown while a game is paused: resume, restart, main menu, language.
// It has no behaviour beyond the base menu's: it is ready in its first
// initialising step and does nothing of its own while shown.
#pragma once

#include "menus/MenuBase.h"

namespace Brascotto {

class PauseMenu : public Kestravel::UI::Menu::MenuBase {
protected:
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;
};

}  // namespace Brascotto

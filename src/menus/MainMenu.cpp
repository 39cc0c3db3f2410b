/*
 * Initialises in a single step and leaves the rest to MenuBase.
 */
#include "menus/MainMenu.h"

namespace Brascotto {

bool MainMenu::MenuInitializingUpdate() { return true; }

void MainMenu::MenuShowingUpdate() {}

}  // namespace Brascotto

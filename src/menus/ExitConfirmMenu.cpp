/*
 * Initializing is done at once, and showing needs no per-update work.
 */
#include "menus/ExitConfirmMenu.h"

namespace Brascotto {

bool ExitConfirmMenu::MenuInitializingUpdate() { return true; }

void ExitConfirmMenu::MenuShowingUpdate() {}

}  // namespace Brascotto

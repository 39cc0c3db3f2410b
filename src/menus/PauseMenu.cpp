/*
 * Reports ready on the first ask and adds no per-frame work.
 */
#include "menus/PauseMenu.h"

namespace Brascotto {

bool PauseMenu::MenuInitializingUpdate() { return true; }

void PauseMenu::MenuShowingUpdate() {}

}  // namespace Brascotto

/*
 * Empty hooks leave state changes and button events to MenuBase.
 */
#include "menus/InGameMenu.h"

namespace Brascotto {

bool InGameMenu::MenuInitializingUpdate() { return true; }

void InGameMenu::MenuShowingUpdate() {}

}  // namespace Brascotto

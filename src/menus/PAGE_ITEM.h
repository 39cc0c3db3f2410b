// Kestravel::UI::Menu::PAGE_ITEM: what an entry of a paged menu is (MenuPageItem::Type).
#pragma once

namespace Kestravel::UI::Menu {

enum class PAGE_ITEM : int {
    // placed in a cell of the grid
    ITEM = -1,
    // starts a titled section on a new page; not placed itself
    SEPERATOR = -2,
    // takes a cell and leaves it empty; the object itself is not touched
    PADDING = -3,
};

}  // namespace Kestravel::UI::Menu

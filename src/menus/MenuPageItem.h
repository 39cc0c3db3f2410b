// Kestravel::UI::Menu::MenuPageItem: marks an entry of a MenuPage as an item,
// a section separator or padding. An entry without one is an item.
#pragma once

#include "localization/Texts.h"
#include "menus/PAGE_ITEM.h"
#include "platform/Component.h"

namespace Kestravel::UI::Menu {

class MenuPageItem : public Engine::Component {
public:
    // scene
    PAGE_ITEM Type = PAGE_ITEM::ITEM;
    // the title of the section a separator starts; other types ignore it
    Kestravel::Language::Texts::TEXTS Title = Kestravel::Language::Texts::TEXTS::NONE;
};

}  // namespace Kestravel::UI::Menu

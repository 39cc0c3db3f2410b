// Builds the menus and what sits around them, all seen by the UI camera on
// the UI layer:
//
//   Touch Input            TouchInput on the UI camera: the one way a tap reaches a button
//   Align Manager          re-aligns every AlignToCamera when a camera's size or aspect changes
//   Menu Manager           MenuManager with the seven menus, the loading overlay, the logo, the sound switch
//   Logo                   the banner at the top edge (MENU::LOGO)
//   Loading                the dimmed screen with "Loading..." and a turning pizza (MENU::LOADING)
//   Main Menu, In-Game Menu, Pause Menu, Game Over Menu, Statistics Menu,
//   Language Menu, Exit Confirm Menu
//                          each a menu component whose child "UI" holds its visuals and buttons
//   Games Client           LocalGamesClient, the games service on the device
//   Games Overlay          GamesServicesOverlay: the achievements and leaderboard list
//   Storage Notice         StorageNotice: the strip telling that the browser keeps no progress
//
// Buttons carry the menu manager's BUTTONS as their Touch::ID (the language
// menu its own LanguageMenu::BUTTONS); a test or the built-in player finds a
// button in its menu's _buttons by that ID.
#pragma once

#include <vector>

#include "screen/FitToView.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Engine
namespace Kestravel::Core {
class SoundToggle;
}
namespace Kestravel::GPG {
class LocalGamesClient;
}
namespace Kestravel::UI {
class TouchInput;
}

namespace Brascotto {

class GamesServicesOverlay;
class MenuManager;
class StorageNotice;

struct MenuScreens {
    MenuManager* manager = nullptr;
    Kestravel::UI::TouchInput* touchInput = nullptr;
    Kestravel::Core::SoundToggle* soundToggle = nullptr;
    Kestravel::GPG::LocalGamesClient* gamesClient = nullptr;
    GamesServicesOverlay* overlay = nullptr;
    StorageNotice* storageNotice = nullptr;
    // where the logo goes at this screen's shape
    Kestravel::UI::FitToView* logo = nullptr;
};

// what the menus keep clear of, around them on the screen
struct MenuFurniture {
    // the HUD's corners, the chef's bubbles
    std::vector<Kestravel::UI::FitToView::Obstacle> keepClear;
    // the score row at the top, which the game over's board leaves in view where it can
    Kestravel::UI::FitToView::Obstacle scoreRow;
    // the chef, who steps aside for a menu a small phone has no room for beside him
    Kestravel::UI::FitToView::Yielding chef;
};

// Every menu fits the UI camera's view at any shape (FitToView), clear of the
// furniture shown with it. Whenever a menu shows it decides whether the chef
// steps aside, so he is back for the next menu and for play.
MenuScreens BuildMenuScreens(Engine::Scene& scene, Engine::Camera& uiCamera, Engine::Camera& worldCamera,
                             const MenuFurniture& furniture);

}  // namespace Brascotto

/*
 * Finds the button that moves the flow on from the menu it waits at, and presses and releases it
 * through the input feed. Target() picks the button from the flow's state, Pixel() turns it into a
 * screen position, and Drive() spreads one tap over several frames with _tapFrames. A button
 * counts only while its menu is in the SHOWING state, so menus on their way in or out get no tap.
 */
#include "app/MenuPlayer.h"

#include "flow/Main.h"
#include "localization/Texts.h"
#include "menus/BUTTONS.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "menus/Touch.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Brascotto {
namespace {

using Kestravel::UI::Touch;
using Kestravel::UI::Menu::BUTTONS;
using Texts = Kestravel::Language::Texts;

// the finger that taps on a phone; the slicers are paused while a menu is up
constexpr int TapFinger = 0;

}  // namespace

// The platform is asked once and _touch is const, so a press and its release always use the same
// kind of pointer.
MenuPlayer::MenuPlayer(const Main& main, const MenuManager& menus, const Engine::Camera& uiCamera)
    : _main(main),
      _menus(menus),
      _camera(uiCamera),
      _touch(Engine::Application::platform() == Engine::RuntimePlatform::Android ||
             Engine::Application::platform() == Engine::RuntimePlatform::IPhone) {}

// A null menu and null entries in its list are allowed for. An inactive button is passed over even
// when its id matches.
const Touch* MenuPlayer::Button(const Kestravel::UI::Menu::MenuBase* menu, int id) {
    if (!menu || menu->state() != Kestravel::UI::Menu::MenuBase::STATE::SHOWING) return nullptr;
    for (const Touch* button : menu->_buttons)
        if (button && button->ID == id && button->gameObject().activeInHierarchy()) return button;
    return nullptr;
}

const Touch* MenuPlayer::Target() const {
    switch (_main.state()) {
        case Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU: {
            // the system's language when the menu offers it, English otherwise
            const int system = static_cast<int>(Texts::SysLang());
            // The menu's button ids are taken as the language's value plus one. While the menu is
            // not yet showing, both lookups give null and nothing is tapped.
            if (const Touch* b = Button(_menus._languageMenu, system + 1)) return b;
            return Button(_menus._languageMenu, LanguageMenu::ENGLISH);
        }
        case Main::STATE::SHOWING_MAIN_MENU:
            return Button(_menus._mainMenu, static_cast<int>(BUTTONS::START));
        case Main::STATE::SHOWING_GAME_OVER_MENU:
            return Button(_menus._gameOverMenu, static_cast<int>(BUTTONS::RESTART));
        // a stroke that crossed the pause button: play on
        case Main::STATE::SHOWING_PAUSE_MENU:
            return Button(_menus._pauseMenu, static_cast<int>(BUTTONS::BACK));
        default:
            return nullptr;
    }
}

Engine::Vector2 MenuPlayer::Pixel(const Touch& button) const {
    const Engine::Vector3 s = _camera.WorldToScreenPoint(button.transform().position());
    return {s.x, s.y};
}

bool MenuPlayer::NextTap(Engine::Vector2& at) const {
    const Touch* target = Target();
    if (!target) return false;
    at = Pixel(*target);
    return true;
}

bool MenuPlayer::ButtonAt(int id, Engine::Vector2& at) const {
    // The first showing menu with the id wins, so the order matters if two show at once. The
    // language menu is left out: its ids are languages, not BUTTONS.
    const Kestravel::UI::Menu::MenuBase* menus[] = {_menus._mainMenu,     _menus._inGameMenu, _menus._pauseMenu,
                                                    _menus._gameOverMenu, _menus._statsMenu,  _menus._exitConfirmMenu};
    for (const auto* menu : menus)
        if (const Touch* button = Button(menu, id)) {
            at = Pixel(*button);
            return true;
        }
    return false;
}

// A press sets the count to 33. The next three calls bring it to 30, where the button is let go,
// and thirty more bring it to 0, so the next tap can come 34 calls after this one.
bool MenuPlayer::Drive(Engine::InputFeed& feed) {
    if (_tapFrames > AnswerFrames) {
        // holding; the last frame of the hold lets go
        if (--_tapFrames == AnswerFrames) {
            if (_touch)
                feed.FingerUp(TapFinger);
            else
                feed.SetMouse(_at, false);
        }
        return true;
    }
    if (_tapFrames > 0) {
        --_tapFrames;
        return true;
    }
    // The position is kept in _at, so a mouse release lands where the press did even if the button
    // has moved since.
    if (!NextTap(_at)) return false;
    if (_touch)
        feed.FingerDown(TapFinger, _at);
    else
        feed.SetMouse(_at, true);
    _tapFrames = AnswerFrames + HoldFrames;
    ++_taps;
    return true;
}

}  // namespace Brascotto

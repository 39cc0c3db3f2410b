// Playing the game's real menus on the headless backend as a player does:
// a button is found in its menu by its Touch::ID, its world position is
// projected through the UI camera to a pixel, and the host's mouse (or a
// finger) presses and releases there.
#pragma once

#include "flow/Main.h"
#include "menus/BUTTONS.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuBase.h"
#include "menus/MenuManager.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/Game.h"
#include "scene/GameScene.h"

namespace MenuTaps {

using Brascotto::Main;
using Engine::Vector2;
using Engine::Vector3;
using Kestravel::UI::Touch;

// the menu's button carrying id, or null
inline Touch* Button(const Kestravel::UI::Menu::MenuBase* menu, int id) {
    if (!menu) return nullptr;
    for (Touch* b : menu->_buttons)
        if (b && b->ID == id) return b;
    return nullptr;
}
template <typename E>
Touch* Button(const Kestravel::UI::Menu::MenuBase* menu, E id) {
    return Button(menu, static_cast<int>(id));
}

// the pixel over a button's middle
inline Vector2 PixelOf(const Engine::Camera& ui, const Touch& button) {
    const Vector3 s = ui.WorldToScreenPoint(button.transform().position());
    return {s.x, s.y};
}

// frames of a press held and of the release's delay: the buttons' 0.05 s is three frames of 1/60 s
constexpr int HoldFrames = 4;
constexpr int SettleFrames = 5;

// a mouse tap at a pixel: pressed for a few frames, released, and the release's delay run out
inline void TapAt(Engine::HeadlessHost& host, Vector2 at) {
    host.feed().SetMouse(at, true);
    host.Run(HoldFrames);
    host.feed().SetMouse(at, false);
    host.Run(SettleFrames);
}
// a tap on a button, which must be on the screen
inline bool Tap(Engine::HeadlessHost& host, const Brascotto::GameScene& parts, const Touch* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    TapAt(host, PixelOf(*parts.uiCamera, *button));
    return true;
}
inline void Back(Engine::HeadlessHost& host) {
    host.feed().PressBack();
    host.Frame();
}

inline bool UntilState(Engine::HeadlessHost& host, const Main& main, Main::STATE state, int maxFrames = 60 * 10) {
    return host.RunUntil([&] { return main.state() == state; }, maxFrames);
}

// From the start of the program to a game being played: past the splash,
// English chosen on a first start, then Start on the main menu.
inline bool StartGame(Engine::HeadlessHost& host, const Brascotto::GameScene& parts) {
    const Main& main = *parts.main;
    if (!host.RunUntil(
            [&] {
                return main.state() == Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU ||
                       main.state() == Main::STATE::SHOWING_MAIN_MENU;
            },
            60 * 10))
        return false;
    if (main.state() == Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU) {
        host.Run(2);
        const auto* language = parts.menus->_languageMenu;
        if (!Tap(host, parts, Button(language, Brascotto::LanguageMenu::ENGLISH))) return false;
        if (!UntilState(host, main, Main::STATE::SHOWING_MAIN_MENU, 60)) return false;
    }
    host.Run(2);
    if (!Tap(host, parts, Button(parts.menus->_mainMenu, Kestravel::UI::Menu::BUTTONS::START))) return false;
    return UntilState(host, main, Main::STATE::SHOWING_GAME, 60);
}

}  // namespace MenuTaps

// The built-in player's hand on the menus.
//
// Whenever the main flow waits on a menu the built-in player knows what to do
// with, it taps that menu's button through the real input path, as a player
// would: on the first-run language menu the language the menu offers for the
// system's, on the main menu Start, on the game-over menu Restart, on the
// pause menu (which a stroke across the pause button opens) Resume. The press
// is a mouse click on the desktop and a finger on a phone, where the buttons
// read only touches.
#pragma once

#include "menus/MenuManager.h"
#include "platform/Input.h"

namespace Engine {
class Camera;
}
namespace Kestravel::UI {
class Touch;
}
namespace Kestravel::UI::Menu {
class MenuBase;
}

namespace Brascotto {

class Main;

class MenuPlayer {
public:
    // taps with a finger on a phone, where the buttons read touches, and with the mouse elsewhere
    MenuPlayer(const Main& main, const MenuManager& menus, const Engine::Camera& uiCamera);

    // Once per frame, before the host commits the frame's input. True while
    // it is tapping (the frame's pointer is its own).
    bool Drive(Engine::InputFeed& feed);

    // taps made so far
    int taps() const { return _taps; }
    // where it would tap now, in screen pixels; false when the flow waits on no menu it knows
    bool NextTap(Engine::Vector2& at) const;
    // where the button with this BUTTONS id is on a menu showing now, in screen pixels; false when none shows it
    bool ButtonAt(int id, Engine::Vector2& at) const;

private:
    // frames a tap holds the button down, then frames it waits for the menu to answer
    static constexpr int HoldFrames = 3;
    static constexpr int AnswerFrames = 30;

    // the button to tap in the flow's current state; null when there is none to tap
    const Kestravel::UI::Touch* Target() const;
    static const Kestravel::UI::Touch* Button(const Kestravel::UI::Menu::MenuBase* menu, int id);
    Engine::Vector2 Pixel(const Kestravel::UI::Touch& button) const;

    const Main& _main;
    const MenuManager& _menus;
    const Engine::Camera& _camera;
    const bool _touch;

    // frames left of the tap under way: holding while > AnswerFrames, then waiting
    int _tapFrames = 0;
    Engine::Vector2 _at{0, 0};
    int _taps = 0;
};

}  // namespace Brascotto

// Kestravel::UI::Menu::BUTTONS: the ID a button of a routed menu carries.
// MenuManager turns a release of each into a named event (or an action); the
// numbers are what the scene writes into Touch::ID, so they never change.
#pragma once

namespace Kestravel::UI::Menu {

enum class BUTTONS : int {
    START = 0,
    PAUSE = 1,
    BACK = 2,
    // no action
    OPTIONS = 3,
    SOUND_TOGGLE = 4,
    LANGUAGE = 5,
    GOOGLE_SIGN_IN = 6,
    YES = 7,
    NO = 8,
    SHOW_ACHIEVEMENTS = 9,
    SHOW_LEADERBOARDS = 10,
    RESTART = 11,
    MAIN_MENU = 12,
    STATS = 13,
    PRIVACY_POLICY = 17,
    // a game that shows the first game's guidance again: raises OnHowToPlay, then OnStart
    HOW_TO_PLAY = 18,
};

}  // namespace Kestravel::UI::Menu

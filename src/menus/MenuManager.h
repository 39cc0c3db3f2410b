// Brascotto::MenuManager: the one router between the menus and the main flow.
//
// Go starts every menu the scene gives it; the manager is ready once the main
// menu is. Show addresses a menu (or the loading and logo objects) by MENU.
// A release on a routed menu's button is looked up in BUTTONS and becomes
// one of the named events below (or toggles the sound, or opens the privacy
// policy); the language menu is not routed but talks through its own events.
// In IDLE the device's back key raises OnBack, once per press, and the program
// leaving the foreground while the in-game menu shows (play) raises OnPause.
//
// Every menu, object and switch is optional: a missing one is skipped.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Engine {
class GameObject;
}
namespace Kestravel::Core {
class SoundToggle;
}

namespace Brascotto {

class ExitConfirmMenu;
class GameOverMenu;
class InGameMenu;
class LanguageMenu;
class MainMenu;
class PauseMenu;
class StatsMenu;

class MenuManager : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, LOADING_MENUS = 1, IDLE = 2 };
    enum class MENU : int {
        MAIN_MENU = 0,
        LOADING = 1,
        LOGO = 2,
        IN_GAME_MENU = 3,
        PAUSE_MENU = 4,
        GAME_OVER_MENU = 5,
        STATS_MENU = 6,
        LANGUAGE_MENU = 7,
        EXIT_CONFIRM = 8,
    };

private:
    STATE _state = STATE::LIMBO;
    // request
    bool _go = false;

public:
    // scene; each may be null
    LanguageMenu* _languageMenu = nullptr;
    ExitConfirmMenu* _exitConfirmMenu = nullptr;
    MainMenu* _mainMenu = nullptr;
    InGameMenu* _inGameMenu = nullptr;
    PauseMenu* _pauseMenu = nullptr;
    GameOverMenu* _gameOverMenu = nullptr;
    StatsMenu* _statsMenu = nullptr;
    // shown and hidden directly
    Engine::GameObject* _loading = nullptr;
    Engine::GameObject* _logo = nullptr;
    // the sound switch display
    Kestravel::Core::SoundToggle* _sound = nullptr;
    // The games service's screens (achievements, leaderboards), which open
    // only while the player is signed in; empty opens nothing.
    std::function<void()> _showAchievements;
    std::function<void()> _showLeaderboards;
    // Where the privacy policy is served, without a trailing slash
    // ("https://host"); the page is PrivacyPolicy::Path under it. Empty opens nothing.
    std::string PrivacyPolicySite;
    // While this answers true, the back key belongs to something drawn over
    // the menus (the games-services overlay, which closes on it) and raises
    // nothing here; empty never blocks.
    std::function<bool()> BackBlocked;

    // events, raised inside the step of the menu whose button was released
    // (OnBack also from the manager's own step, on the back key)
    Engine::Event<> OnBack;
    Engine::Event<> OnYes;
    Engine::Event<> OnNo;
    Engine::Event<> OnStart;
    // the next game is to teach the cuts again (raised just before OnStart)
    Engine::Event<> OnHowToPlay;
    Engine::Event<> OnRestart;
    Engine::Event<> OnLanguage;
    Engine::Event<> OnLogin;
    Engine::Event<> OnPause;
    Engine::Event<> OnMainMenu;
    Engine::Event<> OnStats;
    Engine::Event<> OnLanguageSelected;
    Engine::Event<> OnAchievements;
    Engine::Event<> OnLeaderboards;

    // requests
    // Starts the menus in the next step. The language menu's back button
    // reaches the listeners OnBack has at that step, so subscribe first.
    void Go() { _go = true; }

    // operations
    // Shows or hides one target; showBackButton matters only for the language menu.
    void Show(MENU menu, bool show, bool showBackButton);
    // the game-over menu's buttons, all at once
    void ShowGameOverMenuButtons(bool show);

    // queries
    bool IsReady() const { return _state == STATE::IDLE; }
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void InitMenus();
    // what a routed menu's button release does, by BUTTONS
    void MenuButtonUpHandler(int buttonID);
    void SoundToggleHandler();
    void LanguageSelectedHandler();
    void OpenPrivacyPolicy() const;
};

}  // namespace Brascotto

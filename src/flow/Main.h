// Brascotto::Main: the top-level flow from the splash to the exit.
//
// One per-frame state machine moves the player between the splash, loading,
// the language choice, the main menu, play, pause, game over, the statistics
// menu (with a sign-in detour for the games-services screens) and the exit
// confirmation. It draws nothing itself: it shows and hides menus through the
// menu manager, starts and stops the game session, pauses the two slicers,
// loads and saves the statistics and asks the games-services reporter to sign
// in and to show its screens. Every event that reaches it only sets a request
// flag; the state that accepts a flag clears it, and a flag no state looks at
// stays set until one does, except those that belong to one game (game over,
// restart, main menu, pause, language): a game that starts or ends forgets
// them, and the pause menu's own go when it resumes; the statistics menu's
// games screens (achievements, leaderboards) go when the menu is left.
#pragma once

#include <array>
#include <vector>

#include "menus/MenuManager.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Brascotto {

class Game;
class Slicer;
class Splash;

class Main : public Engine::Component {
public:
    enum class STATE : int {
        LIMBO = 0,
        SHOWING_SPLASH = 1,
        LOADING = 2,
        SHOWING_INITIAL_LANGUAGE_MENU = 3,
        SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU = 4,
        SHOWING_MAIN_MENU = 5,
        SHOWING_GAME = 6,
        SHOWING_PAUSE_MENU = 7,
        SHOWING_GAME_OVER = 8,
        SHOWING_AD = 9,
        SHOWING_GAME_OVER_MENU = 10,
        SHOWING_STATS_MENU = 11,
        SHOWING_LANGUAGE_MENU = 12,
        SHOWING_EXIT_CONFIRM = 13,
        STARTING_AUTHENTICATION = 14,
        AUTHENTICATING = 15,
    };

    // the holds, in level time
    static constexpr float SPLASH_TIME = 3;
    static constexpr float GAME_OVER_TIME = 3;
    static constexpr float AD_TIME = 1;

    // scene
    MenuManager* _menuManager = nullptr;
    Splash* _splash = nullptr;
    Game* _game = nullptr;
    Slicer* _slicer1 = nullptr;
    Slicer* _slicer2 = nullptr;

private:
    bool _go = false;
    STATE _state = STATE::LIMBO;
    // where LOADING goes next: the initial language menu, the main menu or AUTHENTICATING
    STATE _loadingReturnState = STATE::SHOWING_MAIN_MENU;

    // requests, each set by one handler and cleared by the state that serves it
    bool _start = false;
    bool _showStats = false;
    bool _restart = false;
    bool _pause = false;
    bool _yes = false;
    bool _back = false;
    bool _mainMenu = false;
    bool _gameOver = false;
    bool _language = false;
    bool _languageSelected = false;
    bool _showAchievements = false;
    bool _showLeaderboards = false;

    // the screen to open once the sign-in from the statistics menu has answered; at most one is set
    bool _showAchievementsAfterLogin = false;
    bool _showLeaderboardsAfterLogin = false;

    // the time scale saved at pause: 1, or 0.5 during slow motion
    float _originalTimeScale = 1;
    // level times at which the game-over holds and the splash may end
    float _timeToEndGameOver = 0;
    float _timeToShowGameOverMenu = 0;
    float _timeToStopShowingSplash = 0;
    // a sign-in has answered (whatever its outcome)
    bool _authenticationDone = false;
    // games the flow has (re)started since the scene began
    int _gamesStarted = 0;

public:
    // requests
    void Go() { _go = true; }
    // a development command: deletes every stored setting
    static void DeleteStoredSettings();

    // queries
    STATE state() const { return _state; }
    static const char* StateName(STATE state);
    const char* stateName() const { return StateName(_state); }
    int gamesStarted() const { return _gamesStarted; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // the step of each state that acts on something
    void Boot();
    void UpdateSplash();
    void UpdateLoading();
    void UpdateMainMenu();
    void UpdateGame();
    void UpdatePauseMenu();
    void UpdateGameOverMenu();
    void UpdateStatsMenu();
    void UpdateExitConfirm();
    void UpdateAuthenticating();

    // helpers of the steps
    void Show(MenuManager::MENU menu);
    void Hide(MenuManager::MENU menu);
    void PauseSlicers(bool paused);
    // the game's ReStart, counted, and its Stop; each forgets the requests of the game before
    void RestartGame();
    void StopGame();
    void ForgetGameRequests();
    void StartSignInDetour();
    void LeaveLanguageMenuForMainMenu();

    // subscriptions
    void Subscribe();
    void Unsubscribe();
    // what each listener removes itself from, in the order subscribed
    std::vector<std::pair<Engine::Event<>*, Engine::ListenerId>> _listeners;
    Engine::ListenerId _authenticationListener = 0;
};

}  // namespace Brascotto

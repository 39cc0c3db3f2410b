/*
 * Drives the application as a state machine: splash, loading, menus, a running game, its pause and
 * end, and a detour for signing in. Menu, game and sign-in events just raise flags; once per frame
 * Update runs the handler of the current state, which consumes the flags it understands, swaps
 * menus and sets the next state. A flag stays raised across states until something clears it, so a
 * way out of a state must consider what may still be pending. Time scale and slicer pausing change
 * along with the transitions and have to stay in step with them.
 */
#include "flow/Main.h"

#include "flow/Splash.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "menus/MenuManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "rules/Game.h"
#include "rules/PersistentStats.h"
#include "slicing/GameSlicer.h"

namespace Brascotto {

using MENU = MenuManager::MENU;

const char* Main::StateName(STATE state) {
    switch (state) {
        case STATE::LIMBO:
            return "LIMBO";
        case STATE::SHOWING_SPLASH:
            return "SHOWING_SPLASH";
        case STATE::LOADING:
            return "LOADING";
        case STATE::SHOWING_INITIAL_LANGUAGE_MENU:
            return "SHOWING_INITIAL_LANGUAGE_MENU";
        case STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU:
            return "SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU";
        case STATE::SHOWING_MAIN_MENU:
            return "SHOWING_MAIN_MENU";
        case STATE::SHOWING_GAME:
            return "SHOWING_GAME";
        case STATE::SHOWING_PAUSE_MENU:
            return "SHOWING_PAUSE_MENU";
        case STATE::SHOWING_GAME_OVER:
            return "SHOWING_GAME_OVER";
        case STATE::SHOWING_AD:
            return "SHOWING_AD";
        case STATE::SHOWING_GAME_OVER_MENU:
            return "SHOWING_GAME_OVER_MENU";
        case STATE::SHOWING_STATS_MENU:
            return "SHOWING_STATS_MENU";
        case STATE::SHOWING_LANGUAGE_MENU:
            return "SHOWING_LANGUAGE_MENU";
        case STATE::SHOWING_EXIT_CONFIRM:
            return "SHOWING_EXIT_CONFIRM";
        case STATE::STARTING_AUTHENTICATION:
            return "STARTING_AUTHENTICATION";
        case STATE::AUTHENTICATING:
            return "AUTHENTICATING";
    }
    // Reached by a value that has no case above.
    return "LIMBO";
}

void Main::DeleteStoredSettings() { Engine::Settings::DeleteAll(); }

void Main::Awake() {
    OnMessage("Go", [this] { Go(); });
}

// The handlers hold this object or pointers to its flags, so they have to be removed before it
// goes; an event raised later would write into a destroyed object.
void Main::OnDestroy() { Unsubscribe(); }

// ---- subscriptions

void Main::Subscribe() {
    // The handler ignores the value it is given: any reported outcome ends the wait.
    _authenticationListener = ScoreReporter::OnAuthenticated.Add([this](bool) { _authenticationDone = true; });
    if (_menuManager) {
        MenuManager& m = *_menuManager;
        // A menu event raises a flag and does nothing else, so the flow changes in Update and not
        // in the middle of a menu's callback. The array size must match the rows: with too few
        // rows the rest would be null pairs, which the loop below dereferences.
        const std::array<std::pair<Engine::Event<>*, bool*>, 12> table{{
            {&m.OnStart, &_start},
            {&m.OnRestart, &_restart},
            {&m.OnBack, &_back},
            {&m.OnLanguageSelected, &_languageSelected},
            {&m.OnPause, &_pause},
            {&m.OnMainMenu, &_mainMenu},
            {&m.OnLanguage, &_language},
            {&m.OnStats, &_showStats},
            {&m.OnYes, &_yes},
            // the no button acts exactly like back
            {&m.OnNo, &_back},
            {&m.OnAchievements, &_showAchievements},
            {&m.OnLeaderboards, &_showLeaderboards},
        }};
        for (const auto& [event, flag] : table) {
            // A plain copy, because a lambda cannot capture a structured binding before C++20. The
            // flag it points to is a member, so the pointer stays good after the loop.
            bool* f = flag;
            _listeners.emplace_back(event, event->Add([f] { *f = true; }));
        }
    }
    if (_game) _listeners.emplace_back(&_game->OnGameOver, _game->OnGameOver.Add([this] { _gameOver = true; }));
}

// Clearing the list and the id makes a second call do nothing.
void Main::Unsubscribe() {
    for (auto& [event, id] : _listeners) event->Remove(id);
    _listeners.clear();
    if (_authenticationListener) ScoreReporter::OnAuthenticated.Remove(_authenticationListener);
    _authenticationListener = 0;
}

// ---- helpers

void Main::Show(MENU menu) {
    if (_menuManager) _menuManager->Show(menu, true, true);
}

void Main::Hide(MENU menu) {
    if (_menuManager) _menuManager->Show(menu, false, true);
}

void Main::RestartGame() {
    if (!_game) return;
    _game->ReStart();
    ++_gamesStarted;
    // Comes after ReStart, so a request raised while the game restarts is dropped too. It also
    // clears the _restart that brought the pause and game-over menus here; they do not clear it
    // themselves.
    ForgetGameRequests();
}

void Main::StopGame() {
    if (_game) _game->Stop();
    // Done even without a game: the menus that call this rely on it to clear _mainMenu, which
    // would otherwise stay raised.
    ForgetGameRequests();
}

// A request of this kind that no state served belongs to the game it was made
// in: the game over raised with a pause in the same frame, a restart, main menu
// or language tapped with a back in the same frame. Kept, it would end, restart,
// pause or leave the next game by itself. The back key is not one of them:
// pressed during the game-over holds or the sign-in, it is served when its menu
// is back.
void Main::ForgetGameRequests() {
    _gameOver = false;
    _restart = false;
    _mainMenu = false;
    _pause = false;
    _language = false;
}

void Main::PauseSlicers(bool paused) {
    if (_slicer1) _slicer1->Paused = paused;
    if (_slicer2) _slicer2->Paused = paused;
}

// ---- the flow

void Main::Update() {
    // One case runs per frame, so a state set here is first acted on in the next frame.
    switch (_state) {
        case STATE::LIMBO:
            if (_go) Boot();
            break;
        case STATE::SHOWING_SPLASH:
            UpdateSplash();
            break;
        case STATE::LOADING:
            UpdateLoading();
            break;
        case STATE::SHOWING_INITIAL_LANGUAGE_MENU:
            // only a choice leaves the first-run menu; a back pressed meanwhile is dropped with it
            if (_languageSelected) LeaveLanguageMenuForMainMenu();
            break;
        case STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU:
            if (_languageSelected || _back) LeaveLanguageMenuForMainMenu();
            break;
        case STATE::SHOWING_MAIN_MENU:
            UpdateMainMenu();
            break;
        case STATE::SHOWING_GAME:
            UpdateGame();
            break;
        case STATE::SHOWING_PAUSE_MENU:
            UpdatePauseMenu();
            break;
        case STATE::SHOWING_GAME_OVER:
            if (Engine::Time::LevelTime() >= _timeToEndGameOver) {
                // Counted from the frame that noticed the end of the first hold, so a late frame
                // does not shorten the second one.
                _timeToShowGameOverMenu = Engine::Time::LevelTime() + AD_TIME;
                _state = STATE::SHOWING_AD;
            }
            break;
        case STATE::SHOWING_AD:
            if (Engine::Time::LevelTime() >= _timeToShowGameOverMenu) {
                // The state is left in this same step, so the reporting runs once per game over,
                // and the buttons appear after it.
                ScoreReporter::CheckAchievementsAndReportScore();
                ScoreReporter::ReportSessionScore();
                if (_menuManager) _menuManager->ShowGameOverMenuButtons(true);
                _state = STATE::SHOWING_GAME_OVER_MENU;
            }
            break;
        case STATE::SHOWING_GAME_OVER_MENU:
            UpdateGameOverMenu();
            break;
        case STATE::SHOWING_STATS_MENU:
            UpdateStatsMenu();
            break;
        case STATE::SHOWING_LANGUAGE_MENU:
            if (_back || _languageSelected) {
                // Both flags go, whichever closed the menu: a leftover back would be read by the
                // pause menu in the next step and resume the game. The time scale is still 0 here,
                // since it is restored on leaving the pause menu.
                _back = false;
                _languageSelected = false;
                Show(MENU::LOGO);
                Hide(MENU::LANGUAGE_MENU);
                Show(MENU::PAUSE_MENU);
                _state = STATE::SHOWING_PAUSE_MENU;
            }
            break;
        case STATE::SHOWING_EXIT_CONFIRM:
            UpdateExitConfirm();
            break;
        case STATE::STARTING_AUTHENTICATION:
            // Cleared before Login, so a result left from earlier is not taken for this one, and a
            // result reported during the call is not wiped out.
            _authenticationDone = false;
            ScoreReporter::Login();
            _state = STATE::AUTHENTICATING;
            break;
        case STATE::AUTHENTICATING:
            UpdateAuthenticating();
            break;
    }
}

void Main::Boot() {
    _go = false;
    Engine::Time::SetTargetFrameRate(60);
    PersistentStats::Load();
    _authenticationDone = false;
    // Subscribed before Login, so an answer that arrives during the call is not missed.
    Subscribe();
    if (ScoreReporter::AutoLogin()) {
        ScoreReporter::Login();
    } else {
        // No sign-in was started, so there is no answer for the splash to wait for.
        _authenticationDone = true;
    }
    _timeToStopShowingSplash = Engine::Time::LevelTime() + SPLASH_TIME;
    if (_splash) _splash->Go();
    _state = STATE::SHOWING_SPLASH;
}

void Main::UpdateSplash() {
    // The splash ends at the later of two moments: its time running out and the sign-in being
    // answered.
    if (Engine::Time::LevelTime() < _timeToStopShowingSplash || !_authenticationDone) return;
    _authenticationDone = false;
    if (_splash) _splash->gameObject().SetActive(false);
    if (_menuManager) _menuManager->Go();
    if (_game) _game->Go();
    // Chosen here but acted on in UpdateLoading, once the menus are ready.
    _loadingReturnState = Kestravel::Language::Texts::LanguageNeverSet() ? STATE::SHOWING_INITIAL_LANGUAGE_MENU
                                                                         : STATE::SHOWING_MAIN_MENU;
    _state = STATE::LOADING;
}

void Main::UpdateLoading() {
    // Without a menu manager the flow stays in LOADING.
    if (!_menuManager || !_menuManager->IsReady()) return;
    switch (_loadingReturnState) {
        // AUTHENTICATING serves as a marker for the detour. The state entered is
        // STARTING_AUTHENTICATION, because that is the one that calls Login.
        case STATE::AUTHENTICATING:
            // the loading overlay stays up through the sign-in
            _state = STATE::STARTING_AUTHENTICATION;
            break;
        case STATE::SHOWING_INITIAL_LANGUAGE_MENU:
            Hide(MENU::LOADING);
            // Called directly because the Show helper passes true as the last argument and this
            // menu needs false.
            _menuManager->Show(MENU::LANGUAGE_MENU, true, false);
            Show(MENU::LOGO);
            _state = STATE::SHOWING_INITIAL_LANGUAGE_MENU;
            break;
        default:
            Hide(MENU::LOADING);
            Show(MENU::MAIN_MENU);
            Show(MENU::LOGO);
            _state = STATE::SHOWING_MAIN_MENU;
            break;
    }
}

// Shared by the first-run menu and the one opened from the main menu. The logo is left alone
// because it is already up in both cases. Dropping _back matters: the main menu would answer it by
// opening the exit confirmation.
void Main::LeaveLanguageMenuForMainMenu() {
    _back = false;
    _languageSelected = false;
    Hide(MENU::LANGUAGE_MENU);
    Show(MENU::MAIN_MENU);
    _state = STATE::SHOWING_MAIN_MENU;
}

void Main::UpdateMainMenu() {
    // One request is served per step, in the order of the branches. If start and language are
    // tapped in the same frame, the game starts and RestartGame, given a game, drops the language
    // request.
    if (_start) {
        _start = false;
        Hide(MENU::MAIN_MENU);
        Hide(MENU::LOGO);
        Show(MENU::IN_GAME_MENU);
        RestartGame();
        // The slicers may still be paused from the last game: leaving the pause or game-over menu
        // for the main menu does not release them.
        PauseSlicers(false);
        _state = STATE::SHOWING_GAME;
    } else if (_showStats) {
        _showStats = false;
        Hide(MENU::MAIN_MENU);
        Show(MENU::STATS_MENU);
        _state = STATE::SHOWING_STATS_MENU;
    } else if (_back) {
        _back = false;
        Hide(MENU::MAIN_MENU);
        Show(MENU::EXIT_CONFIRM);
        _state = STATE::SHOWING_EXIT_CONFIRM;
    } else if (_language) {
        _language = false;
        Hide(MENU::MAIN_MENU);
        Show(MENU::LANGUAGE_MENU);
        _state = STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU;
    }
}

void Main::UpdateGame() {
    // Pausing is tested before the game over. If both come in one frame, _gameOver stays raised
    // and is served in the first step after resuming, unless a restart or the main menu drops it
    // first.
    if (_pause || _back) {
        _pause = false;
        _back = false;
        Show(MENU::LOGO);
        Hide(MENU::IN_GAME_MENU);
        Show(MENU::PAUSE_MENU);
        // The scale need not be 1 at this moment. With 0.5 running, 0.5 is kept, 0 is set, and a
        // back from the pause menu puts 0.5 back.
        _originalTimeScale = Engine::Time::Scale();
        Engine::Time::SetScale(0);
        PauseSlicers(true);
        _state = STATE::SHOWING_PAUSE_MENU;
    } else if (_gameOver) {
        // the game has ended: what was asked of it goes with it
        ForgetGameRequests();
        PauseSlicers(true);
        Game::ResetTimeScale();
        Hide(MENU::IN_GAME_MENU);
        // shown before the save: the menu tells a new high score by the stored one still being lower
        Show(MENU::GAME_OVER_MENU);
        PersistentStats::Save();
        _timeToEndGameOver = Engine::Time::LevelTime() + GAME_OVER_TIME;
        _state = STATE::SHOWING_GAME_OVER;
    }
}

void Main::UpdatePauseMenu() {
    if (_back) {
        _back = false;
        // what else was tapped on the menu in the same frame goes with it
        _restart = false;
        _mainMenu = false;
        _language = false;
        PauseSlicers(false);
        Hide(MENU::PAUSE_MENU);
        Hide(MENU::LOGO);
        Show(MENU::IN_GAME_MENU);
        Engine::Time::SetScale(_originalTimeScale);
        _state = STATE::SHOWING_GAME;
    } else if (_mainMenu) {
        // Tested after back and before restart. StopGame drops the other game requests along with
        // _mainMenu, so a restart tapped in the same frame does not fire later. The logo shown on
        // pausing stays up for the main menu.
        StopGame();
        Hide(MENU::PAUSE_MENU);
        Game::ResetTimeScale();
        Show(MENU::MAIN_MENU);
        _state = STATE::SHOWING_MAIN_MENU;
    } else if (_restart) {
        RestartGame();
        Hide(MENU::PAUSE_MENU);
        Hide(MENU::LOGO);
        Show(MENU::IN_GAME_MENU);
        // The scale kept on pausing belongs to the abandoned game, so a restart resets it instead
        // of restoring it.
        Game::ResetTimeScale();
        PauseSlicers(false);
        _state = STATE::SHOWING_GAME;
    } else if (_language) {
        _language = false;
        // The logo is not hidden here, and the slicers stay paused: the game is still on hold
        // behind the language menu.
        Hide(MENU::PAUSE_MENU);
        Show(MENU::LANGUAGE_MENU);
        _state = STATE::SHOWING_LANGUAGE_MENU;
    }
}

void Main::UpdateGameOverMenu() {
    if (_mainMenu || _back) {
        // ForgetGameRequests spares the back key, so it is cleared by hand; otherwise the main
        // menu would open the exit confirmation in the next step.
        _back = false;
        StopGame();
        Hide(MENU::GAME_OVER_MENU);
        Show(MENU::LOGO);
        Show(MENU::MAIN_MENU);
        _state = STATE::SHOWING_MAIN_MENU;
    } else if (_restart) {
        RestartGame();
        Hide(MENU::GAME_OVER_MENU);
        // No need to hide the logo: it is not shown during a game or on its game-over menu.
        Show(MENU::IN_GAME_MENU);
        PauseSlicers(false);
        _state = STATE::SHOWING_GAME;
    }
}

// Goes through LOADING with AUTHENTICATING as the return state: UpdateLoading passes to
// STARTING_AUTHENTICATION, which logs in, and UpdateAuthenticating comes back to the stats menu.
void Main::StartSignInDetour() {
    Hide(MENU::STATS_MENU);
    Show(MENU::LOADING);
    _loadingReturnState = STATE::AUTHENTICATING;
    _state = STATE::LOADING;
}

void Main::UpdateStatsMenu() {
    if (_back) {
        _back = false;
        // a games screen asked for in the same frame goes with the menu: kept, it
        // would open by itself the next time the menu shows
        _showAchievements = false;
        _showLeaderboards = false;
        Show(MENU::MAIN_MENU);
        Hide(MENU::STATS_MENU);
        _state = STATE::SHOWING_MAIN_MENU;
    } else if (_showAchievements) {
        _showAchievements = false;
        // When signed in, the screen is opened at once and the state stays here, so the stats menu
        // is still current afterwards.
        if (ScoreReporter::IsAuthenticated()) {
            ScoreReporter::ShowAchievements();
        } else {
            // The two flags are set as a pair, so the detour remembers just the latest screen
            // asked for.
            _showAchievementsAfterLogin = true;
            _showLeaderboardsAfterLogin = false;
            StartSignInDetour();
        }
    } else if (_showLeaderboards) {
        _showLeaderboards = false;
        if (ScoreReporter::IsAuthenticated()) {
            ScoreReporter::ShowLeaderboards();
        } else {
            _showAchievementsAfterLogin = false;
            _showLeaderboardsAfterLogin = true;
            StartSignInDetour();
        }
    }
}

void Main::UpdateExitConfirm() {
    // Yes is tested first, so it wins over a no or a back from the same frame.
    if (_yes) {
        _yes = false;
        Hide(MENU::EXIT_CONFIRM);
        Engine::Application::Quit();
    } else if (_back) {
        _back = false;
        Show(MENU::MAIN_MENU);
        Hide(MENU::EXIT_CONFIRM);
        _state = STATE::SHOWING_MAIN_MENU;
    }
}

void Main::UpdateAuthenticating() {
    // Waits for the listener added in Subscribe to raise the flag, with the loading overlay still
    // up.
    if (!_authenticationDone) return;
    _authenticationDone = false;
    // the screen is asked for whether the sign-in succeeded or not
    if (_showAchievementsAfterLogin) {
        _showAchievementsAfterLogin = false;
        ScoreReporter::ShowAchievements();
    } else if (_showLeaderboardsAfterLogin) {
        _showLeaderboardsAfterLogin = false;
        ScoreReporter::ShowLeaderboards();
    }
    Hide(MENU::LOADING);
    Show(MENU::LOGO);
    Show(MENU::STATS_MENU);
    _state = STATE::SHOWING_STATS_MENU;
}

}  // namespace Brascotto

/*
 * Starts the menus, waits for the main one, then turns button releases, the back key and loss of
 * focus into events for the main flow. InitMenus subscribes one shared handler to the routed
 * menus, and that handler picks the event from the button's ID alone, so the same ID means the
 * same thing whichever menu it came from. In the other direction, Show and ShowGameOverMenuButtons
 * pass commands on to the menus. Apart from its state and the Go request the manager keeps no
 * record of what is on screen; it asks the in-game menu for its state when it needs to know.
 */
#include "menus/MenuManager.h"

#include "games_services/PrivacyPolicy.h"
#include "menus/BUTTONS.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "sound/SoundToggle.h"

namespace Brascotto {

using Kestravel::UI::Menu::BUTTONS;
using Kestravel::UI::Menu::MenuBase;

void MenuManager::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _go = false;
                InitMenus();
                _state = STATE::LOADING_MENUS;
            }
            break;
        // Without a main menu the wait ends in the first step spent here. The other menus may
        // still be initialising when IDLE is reached; a Show sent to one of them waits in its
        // flag.
        case STATE::LOADING_MENUS:
            // only the main menu is waited for
            if (!_mainMenu || _mainMenu->IsReady()) _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            // BackBlocked is asked only in a step where the key went down, and an empty one is
            // never called.
            if (Engine::Input::BackKeyDown() && !(BackBlocked && BackBlocked())) OnBack.Raise();
            // a player who switches away in play finds the game paused on return, as
            // if the pause button had been pressed on the way out
            if (Engine::Input::FocusLost() && _inGameMenu && _inGameMenu->state() == MenuBase::STATE::SHOWING)
                OnPause.Raise();
            break;
    }
}

// Runs once, because _state never returns to LIMBO; a second run would add the handlers again and
// raise each event twice per release. The casts give the braced list a single element type, which
// the loop needs to deduce it.
void MenuManager::InitMenus() {
    for (MenuBase* menu :
         {static_cast<MenuBase*>(_mainMenu), static_cast<MenuBase*>(_inGameMenu), static_cast<MenuBase*>(_pauseMenu),
          static_cast<MenuBase*>(_gameOverMenu), static_cast<MenuBase*>(_statsMenu)}) {
        if (!menu) continue;
        menu->OnMenuButtonUp.Add([this](int id) { MenuButtonUpHandler(id); });
        menu->Go();
    }
    if (_languageMenu) {
        // its back goes straight to whoever listens to OnBack now
        _languageMenu->OnBack.AddListenersOf(OnBack);
        // These two go through handlers of the manager, so the sound switch and the
        // OnLanguageSelected listeners are looked up when the event comes, not when the menus
        // start.
        _languageMenu->OnSoundToggle.Add([this] { SoundToggleHandler(); });
        _languageMenu->OnLanguageSelected.Add([this] { LanguageSelectedHandler(); });
        _languageMenu->Go();
    }
    if (_exitConfirmMenu) {
        _exitConfirmMenu->OnMenuButtonUp.Add([this](int id) { MenuButtonUpHandler(id); });
        _exitConfirmMenu->Go();
    }
}

// Works inside the release itself: listeners have run by the time Raise returns, so the order of
// calls within a case is the order the main flow sees.
void MenuManager::MenuButtonUpHandler(int buttonID) {
    switch (static_cast<BUTTONS>(buttonID)) {
        case BUTTONS::START:
            OnStart.Raise();
            break;
        case BUTTONS::PAUSE:
            OnPause.Raise();
            break;
        case BUTTONS::BACK:
            OnBack.Raise();
            break;
        case BUTTONS::OPTIONS:
            break;
        case BUTTONS::SOUND_TOGGLE:
            SoundToggleHandler();
            break;
        case BUTTONS::LANGUAGE:
            OnLanguage.Raise();
            break;
        case BUTTONS::GOOGLE_SIGN_IN:
            OnLogin.Raise();
            break;
        case BUTTONS::YES:
            OnYes.Raise();
            break;
        case BUTTONS::NO:
            OnNo.Raise();
            break;
        case BUTTONS::SHOW_ACHIEVEMENTS:
            OnAchievements.Raise();
            // The event comes first, then the screen. The test is needed because calling an empty
            // std::function throws.
            if (_showAchievements) _showAchievements();
            break;
        case BUTTONS::SHOW_LEADERBOARDS:
            OnLeaderboards.Raise();
            if (_showLeaderboards) _showLeaderboards();
            break;
        case BUTTONS::RESTART:
            OnRestart.Raise();
            break;
        case BUTTONS::MAIN_MENU:
            OnMainMenu.Raise();
            break;
        case BUTTONS::STATS:
            OnStats.Raise();
            break;
        case BUTTONS::PRIVACY_POLICY:
            OpenPrivacyPolicy();
            break;
        case BUTTONS::HOW_TO_PLAY:
            // OnHowToPlay has to come before OnStart, so that its listeners have run when the game
            // is told to start.
            OnHowToPlay.Raise();
            OnStart.Raise();
            break;
        default:
            // a number the table does not have
            break;
    }
}

void MenuManager::SoundToggleHandler() {
    if (_sound) _sound->Toggle();
}

void MenuManager::LanguageSelectedHandler() { OnLanguageSelected.Raise(); }

void MenuManager::OpenPrivacyPolicy() const {
    // Without this check the bare path, with no host in front of it, would be handed to OpenURL.
    if (PrivacyPolicySite.empty()) {
        Engine::Log::Line("No privacy-policy address is configured");
        return;
    }
    Engine::Application::OpenURL(PrivacyPolicySite + std::string(PrivacyPolicy::Path));
}

// Menus only receive a request and change in their own step, while the loading and logo objects
// switch at once. Hiding LOADING and showing MAIN_MENU in one go therefore removes the loading
// object before the menu's visuals come on.
void MenuManager::Show(MENU menu, bool show, bool showBackButton) {
    switch (menu) {
        case MENU::MAIN_MENU:
            if (_mainMenu) _mainMenu->Show(show);
            break;
        case MENU::IN_GAME_MENU:
            if (_inGameMenu) _inGameMenu->Show(show);
            break;
        case MENU::PAUSE_MENU:
            if (_pauseMenu) _pauseMenu->Show(show);
            break;
        case MENU::EXIT_CONFIRM:
            if (_exitConfirmMenu) _exitConfirmMenu->Show(show);
            break;
        case MENU::LOADING:
            if (_loading) _loading->SetActive(show);
            break;
        case MENU::LOGO:
            if (_logo) _logo->SetActive(show);
            break;
        case MENU::GAME_OVER_MENU:
            if (_gameOverMenu) _gameOverMenu->Show(show);
            break;
        case MENU::STATS_MENU:
            if (_statsMenu) _statsMenu->Show(show);
            break;
        case MENU::LANGUAGE_MENU:
            if (_languageMenu)
                _languageMenu->Show(show,
                                    showBackButton ? LanguageMenu::VIEW::DEFAULT : LanguageMenu::VIEW::NO_BACK_BUTTON);
            break;
    }
}

// Acts on the button objects immediately, whatever state the menu is in, and leaves its show and
// hide requests alone.
void MenuManager::ShowGameOverMenuButtons(bool show) {
    if (_gameOverMenu) _gameOverMenu->ShowButtons(show);
}

}  // namespace Brascotto

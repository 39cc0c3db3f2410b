// The whole flow in the real scene on the headless backend, driven by taps on
// the buttons a player sees and by the back key: the first start's language
// choice, a session from the main menu through play, pause, game over and
// restart, the statistics with the sign-in detour, and the exit confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/Splash.h"
#include "games_services/GPGInterface.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/ScoreReporter.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "menus/BUTTONS.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "rules/Game.h"
#include "rules/GameProbe.h"
#include "rules/PersistentStats.h"
#include "scene/MenuTaps.h"
#include "slicing/GameSlicer.h"
#include "sound/SoundToggle.h"

namespace {

using Brascotto::Main;
using Kestravel::Language::Texts;
using Kestravel::UI::Menu::BUTTONS;
using MenuTaps::Button;
using MenuTaps::Tap;
using STATE = Main::STATE;

// One start of the program: statics as a fresh process has them, the
// settings of the data folder, the real scene.
struct Start {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::GameScene parts;

    explicit Start(const std::string& dataFolder) {
        Engine::Application::SetDataPath(dataFolder);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
        Engine::Application::ClearQuit();
        Engine::Screen::SetResolution(1280, 720);
        Engine::Settings::Load();
        Texts::ResetForTests();
        Brascotto::ScoreReporter::ResetAll();
        Kestravel::GPG::GPGInterface::ResetAll();
        Brascotto::PersistentStats::ResetAll();
        Engine::Audio::ResetCounts();
        parts = Brascotto::BuildGameScene(scene);
    }
    ~Start() { Engine::Application::ClearQuit(); }

    const Main& main() const { return *parts.main; }
    Brascotto::MenuManager& menus() const { return *parts.menus; }
    bool Until(STATE state, int frames = 60 * 10) { return MenuTaps::UntilState(host, main(), state, frames); }
    // the button's tap, with a frame for the flow to act on it
    bool TapButton(const Kestravel::UI::Touch* button) {
        host.Run(2);
        return Tap(host, parts, button);
    }
    bool Shows(const Kestravel::UI::Menu::MenuBase* menu) const {
        return menu->state() == Kestravel::UI::Menu::MenuBase::STATE::SHOWING && menu->_ui->activeInHierarchy();
    }
    // all lives gone: the pizzas in the air are left to fall
    bool UntilGameOver() {
        Brascotto::GameProbe(*parts.game).SetLives(1);
        return Until(STATE::SHOWING_GAME_OVER, 60 * 20);
    }
};

class MenuFlow : public ::testing::Test {
protected:
    PlatformTest::TempFolder data{"menu-flow"};
    std::string previousData;
    void SetUp() override { previousData = Engine::Application::dataPath(); }
    void TearDown() override {
        Texts::ResetForTests();
        Brascotto::ScoreReporter::ResetAll();
        Kestravel::GPG::GPGInterface::ResetAll();
        Engine::Application::SetDataPath(previousData);
        Engine::Settings::Load();
    }
};

TEST_F(MenuFlow, TheFirstStartAsksForTheLanguageAndTheNextStartGoesStraightToTheMainMenu) {
    {
        Start s(data.path().string());
        ASSERT_TRUE(s.Until(STATE::SHOWING_SPLASH, 5));
        EXPECT_TRUE(s.parts.splash->gameObject().activeInHierarchy());
        ASSERT_TRUE(s.Until(STATE::SHOWING_INITIAL_LANGUAGE_MENU));
        EXPECT_GE(Engine::Time::LevelTime(), Main::SPLASH_TIME) << "the splash runs its whole time";
        EXPECT_FALSE(s.parts.splash->gameObject().activeInHierarchy());
        s.host.Run(2);
        const auto* language = s.menus()._languageMenu;
        EXPECT_TRUE(s.Shows(language));
        EXPECT_TRUE(s.menus()._logo->activeInHierarchy());
        ASSERT_NE(language->backButton(), nullptr);
        EXPECT_FALSE(language->backButton()->activeInHierarchy()) << "no way back on the first start";
        // every language's button is on the screen
        for (int l = Brascotto::LanguageMenu::ENGLISH; l <= Brascotto::LanguageMenu::PORTUGUESE; ++l) {
            const auto* b = Button(language, l);
            ASSERT_NE(b, nullptr) << l;
            EXPECT_TRUE(b->gameObject().activeInHierarchy()) << l;
        }
        // the back key does nothing here
        MenuTaps::Back(s.host);
        s.host.Run(3);
        EXPECT_EQ(s.main().state(), STATE::SHOWING_INITIAL_LANGUAGE_MENU);

        ASSERT_TRUE(s.TapButton(Button(language, Brascotto::LanguageMenu::GERMAN)));
        ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 30));
        EXPECT_EQ(Texts::CurrentLanguage(), Texts::LANGUAGE::GERMAN);
        EXPECT_EQ(Engine::Settings::GetInt(Texts::LANGUAGE_KEY, -1), static_cast<int>(Texts::LANGUAGE::GERMAN));
        EXPECT_FALSE(Texts::LanguageNeverSet());
        s.host.Run(2);
        EXPECT_TRUE(s.Shows(s.menus()._mainMenu));
        EXPECT_FALSE(s.Shows(language));
        // the start button speaks German
        const auto* start = Button(s.menus()._mainMenu, BUTTONS::START);
        const auto* label = start->gameObject().GetComponentInChildren<Kestravel::Language::MultiLanguageText>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->_text.front()->text(), Texts::Get(Texts::TEXTS::START));
        EXPECT_EQ(label->_text.front()->text(), "Spielen");
    }
    {
        // the same data folder, a new process
        Start s(data.path().string());
        ASSERT_TRUE(s.host.RunUntil(
            [&] {
                return s.main().state() == STATE::SHOWING_MAIN_MENU ||
                       s.main().state() == STATE::SHOWING_INITIAL_LANGUAGE_MENU;
            },
            60 * 10));
        EXPECT_EQ(s.main().state(), STATE::SHOWING_MAIN_MENU);
        EXPECT_EQ(Texts::CurrentLanguage(), Texts::LANGUAGE::GERMAN);
    }
}

TEST_F(MenuFlow, AWholeSessionFromTheMainMenuToTheExit) {
    Start s(data.path().string());
    ASSERT_TRUE(MenuTaps::StartGame(s.host, s.parts)) << s.main().stateName();
    Brascotto::MenuManager& m = s.menus();
    EXPECT_EQ(s.main().gamesStarted(), 1);
    s.host.Run(2);
    EXPECT_TRUE(s.Shows(m._inGameMenu));
    EXPECT_FALSE(m._logo->activeInHierarchy());
    EXPECT_FALSE(s.parts.slicers[0]->Paused);
    ASSERT_TRUE(s.host.RunUntil([&] { return s.parts.game->state() == Brascotto::Game::STATE::IDLE; }, 60 * 10));

    // the back key pauses and resumes
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_PAUSE_MENU, 3));
    s.host.Run(2);
    EXPECT_EQ(Engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(s.Shows(m._pauseMenu));
    EXPECT_TRUE(s.parts.slicers[0]->Paused);
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME, 3));
    EXPECT_EQ(Engine::Time::Scale(), 1.0f);

    // the pause button pauses, the resume button resumes
    ASSERT_TRUE(s.TapButton(Button(m._inGameMenu, BUTTONS::PAUSE)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_PAUSE_MENU, 3));
    ASSERT_TRUE(s.TapButton(Button(m._pauseMenu, BUTTONS::BACK)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME, 3));
    EXPECT_EQ(Engine::Time::Scale(), 1.0f);

    // game over: the menu first, its buttons four seconds later
    ASSERT_TRUE(s.UntilGameOver());
    s.host.Run(2);
    EXPECT_TRUE(s.Shows(m._gameOverMenu));
    const auto* restart = Button(m._gameOverMenu, BUTTONS::RESTART);
    EXPECT_FALSE(restart->gameObject().activeInHierarchy()) << "no buttons during the holds";
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME_OVER_MENU, 60 * 5));
    s.host.Run(2);
    EXPECT_TRUE(restart->gameObject().activeInHierarchy());
    EXPECT_EQ(m._gameOverMenu->_highScore->text(), std::to_string(Brascotto::PersistentStats::SessionScore));

    // restart goes straight back to play, without the logo
    ASSERT_TRUE(s.TapButton(restart));
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME, 3));
    EXPECT_EQ(s.main().gamesStarted(), 2);
    s.host.Run(2);
    EXPECT_FALSE(m._logo->activeInHierarchy());
    EXPECT_TRUE(s.Shows(m._inGameMenu));

    // pause, then the main menu
    ASSERT_TRUE(s.TapButton(Button(m._inGameMenu, BUTTONS::PAUSE)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_PAUSE_MENU, 3));
    ASSERT_TRUE(s.TapButton(Button(m._pauseMenu, BUTTONS::MAIN_MENU)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 3));
    EXPECT_EQ(Engine::Time::Scale(), 1.0f);
    s.host.Run(2);
    EXPECT_TRUE(s.Shows(m._mainMenu));
    EXPECT_TRUE(m._logo->activeInHierarchy());

    // the statistics show the lifetime counters
    ASSERT_TRUE(s.TapButton(Button(m._mainMenu, BUTTONS::STATS)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_STATS_MENU, 3));
    s.host.Run(2);
    EXPECT_TRUE(s.Shows(m._statsMenu));
    EXPECT_EQ(m._statsMenu->_pizzas->text(), std::to_string(Brascotto::PersistentStats::PizzasSlicedGood));
    EXPECT_EQ(m._statsMenu->_slices->text(), std::to_string(Brascotto::PersistentStats::Slices));

    // achievements while signed out: the loading overlay, the sign-in, the list
    ASSERT_FALSE(Brascotto::ScoreReporter::IsAuthenticated());
    ASSERT_TRUE(s.TapButton(Button(m._statsMenu, BUTTONS::SHOW_ACHIEVEMENTS)));
    // the detour passes LOADING and STARTING_AUTHENTICATION within the tap's own frames
    ASSERT_TRUE(s.Until(STATE::AUTHENTICATING, 5)) << s.main().stateName();
    EXPECT_TRUE(m._loading->activeInHierarchy());
    EXPECT_FALSE(s.Shows(m._statsMenu));
    ASSERT_TRUE(s.Until(STATE::SHOWING_STATS_MENU, 60));
    EXPECT_TRUE(Brascotto::ScoreReporter::IsAuthenticated());
    s.host.Run(2);
    EXPECT_FALSE(m._loading->activeInHierarchy());
    ASSERT_TRUE(s.parts.overlay->IsOpen());
    EXPECT_EQ(s.parts.overlay->page(), Brascotto::GamesServicesOverlay::PAGE::ACHIEVEMENTS);
    // a tap closes the list, and presses nothing beneath it (the back button sits under the list)
    MenuTaps::TapAt(s.host, MenuTaps::PixelOf(*s.parts.uiCamera, *Button(m._statsMenu, BUTTONS::BACK)));
    EXPECT_FALSE(s.parts.overlay->IsOpen());
    s.host.Run(3);
    EXPECT_EQ(s.main().state(), STATE::SHOWING_STATS_MENU);
    // signed in now: the list opens at once; the back key closes it and leaves the menu where it is
    ASSERT_TRUE(s.TapButton(Button(m._statsMenu, BUTTONS::SHOW_LEADERBOARDS)));
    s.host.Run(2);
    ASSERT_TRUE(s.parts.overlay->IsOpen());
    EXPECT_EQ(s.parts.overlay->page(), Brascotto::GamesServicesOverlay::PAGE::LEADERBOARDS);
    MenuTaps::Back(s.host);
    s.host.Run(3);
    EXPECT_FALSE(s.parts.overlay->IsOpen());
    EXPECT_EQ(s.main().state(), STATE::SHOWING_STATS_MENU);

    // back to the main menu, then the exit: no returns, yes quits
    ASSERT_TRUE(s.TapButton(Button(m._statsMenu, BUTTONS::BACK)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 3));
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_EXIT_CONFIRM, 3));
    s.host.Run(2);
    EXPECT_TRUE(s.Shows(m._exitConfirmMenu));
    EXPECT_TRUE(m._logo->activeInHierarchy());
    ASSERT_TRUE(s.TapButton(Button(m._exitConfirmMenu, BUTTONS::NO)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 3));
    EXPECT_FALSE(Engine::Application::quitRequested());
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_EXIT_CONFIRM, 3));
    ASSERT_TRUE(s.TapButton(Button(m._exitConfirmMenu, BUTTONS::YES)));
    EXPECT_TRUE(s.host.RunUntil([] { return Engine::Application::quitRequested(); }, 3));
}

// A back key that no state looks at waits for one that does.
// Switching to another program in play (the window losing its focus, the page
// hidden) pauses the game as the pause button would; anywhere else it changes
// nothing, and leaves no pause behind for the next game.
TEST_F(MenuFlow, LeavingTheForegroundPausesPlayAndNothingElse) {
    Start s(data.path().string());
    ASSERT_TRUE(MenuTaps::StartGame(s.host, s.parts)) << s.main().stateName();
    Brascotto::MenuManager& m = s.menus();
    ASSERT_TRUE(s.host.RunUntil([&] { return s.parts.game->state() == Brascotto::Game::STATE::IDLE; }, 60 * 10));

    s.host.feed().LoseFocus();
    ASSERT_TRUE(s.Until(STATE::SHOWING_PAUSE_MENU, 3)) << "paused at once";
    s.host.Run(2);
    EXPECT_EQ(Engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(s.Shows(m._pauseMenu));
    EXPECT_TRUE(s.parts.slicers[0]->Paused);
    // away again from the pause menu: it stays
    s.host.feed().LoseFocus();
    s.host.Run(10);
    EXPECT_EQ(s.main().state(), STATE::SHOWING_PAUSE_MENU);

    // resumed by the player, play goes on
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME, 3));
    s.host.Run(30);
    EXPECT_EQ(s.main().state(), STATE::SHOWING_GAME);

    // on the main menu, away and back: still the main menu, and the next game plays
    ASSERT_TRUE(s.TapButton(Button(m._inGameMenu, BUTTONS::PAUSE)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_PAUSE_MENU, 3));
    ASSERT_TRUE(s.TapButton(Button(m._pauseMenu, BUTTONS::MAIN_MENU)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 3));
    s.host.feed().LoseFocus();
    s.host.Run(10);
    EXPECT_EQ(s.main().state(), STATE::SHOWING_MAIN_MENU);
    ASSERT_TRUE(s.TapButton(Button(m._mainMenu, BUTTONS::START)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME, 3));
    s.host.Run(30);
    EXPECT_EQ(s.main().state(), STATE::SHOWING_GAME) << "no pause left over from the main menu";
}

TEST_F(MenuFlow, ABackKeyHeldThroughTheGameOverHoldsOrTheSignInIsServedWhenTheMenuReturns) {
    Start s(data.path().string());
    ASSERT_TRUE(MenuTaps::StartGame(s.host, s.parts));
    ASSERT_TRUE(s.host.RunUntil([&] { return s.parts.game->state() == Brascotto::Game::STATE::IDLE; }, 60 * 10));
    ASSERT_TRUE(s.UntilGameOver());
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_GAME_OVER_MENU, 60 * 5));
    // served in the first frame of the game-over menu
    s.host.Frame();
    EXPECT_EQ(s.main().state(), STATE::SHOWING_MAIN_MENU);

    ASSERT_TRUE(s.TapButton(Button(s.menus()._mainMenu, BUTTONS::STATS)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_STATS_MENU, 3));
    ASSERT_TRUE(s.TapButton(Button(s.menus()._statsMenu, BUTTONS::SHOW_LEADERBOARDS)));
    ASSERT_TRUE(s.Until(STATE::AUTHENTICATING, 5));
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_STATS_MENU, 60));
    s.host.Frame();
    EXPECT_EQ(s.main().state(), STATE::SHOWING_MAIN_MENU);
}

// The language menu from the main menu has its back button; its sound button flips the switch.
TEST_F(MenuFlow, TheLanguageMenuFromTheMainMenuHasItsBackButtonAndTheSoundSwitch) {
    Start s(data.path().string());
    ASSERT_TRUE(MenuTaps::StartGame(s.host, s.parts));
    MenuTaps::Back(s.host);
    ASSERT_TRUE(s.Until(STATE::SHOWING_PAUSE_MENU, 3));
    ASSERT_TRUE(s.TapButton(Button(s.menus()._pauseMenu, BUTTONS::MAIN_MENU)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 3));
    ASSERT_TRUE(s.TapButton(Button(s.menus()._mainMenu, BUTTONS::LANGUAGE)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU, 3));
    s.host.Run(2);
    const auto* language = s.menus()._languageMenu;
    ASSERT_TRUE(language->backButton()->activeInHierarchy());
    EXPECT_EQ(s.parts.soundToggle->state(), Kestravel::Core::SoundToggle::STATE::ON);
    ASSERT_TRUE(s.TapButton(Button(language, Brascotto::LanguageMenu::SOUND_TOGGLE)));
    s.host.Run(2);
    EXPECT_EQ(s.parts.soundToggle->state(), Kestravel::Core::SoundToggle::STATE::OFF);
    EXPECT_EQ(Engine::Settings::GetInt("KESTRAVEL_SOUND", -1), 0);
    ASSERT_TRUE(s.TapButton(Button(language, Brascotto::LanguageMenu::BACK)));
    ASSERT_TRUE(s.Until(STATE::SHOWING_MAIN_MENU, 3));
}

}  // namespace

/*
 * Drives MenuManager in a headless scene and checks which events, screens and menus follow from
 * taps, back key presses and Show calls. The fixture builds the menus with their buttons, connects
 * them to the manager by hand and writes each event into one ordered list. A test then calls Go
 * and runs frames until the manager is ready, because buttons and the back key are handled from
 * then on. Sound and texts are shared by the whole process, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScene.h"
#include "localization/Texts.h"
#include "menus/BUTTONS.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuManager.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "platform/Application.h"
#include "platform/LogCapture.h"
#include "sound/SoundManager.h"
#include "sound/SoundScene.h"
#include "sound/SoundToggle.h"

using Brascotto::LanguageMenu;
using Brascotto::MenuManager;
using Kestravel::Core::SoundToggle;
using Kestravel::UI::Menu::BUTTONS;
using MENU = MenuManager::MENU;
using MenuTest::ButtonOf;
using MenuTest::Tap;
using Strings = std::vector<std::string>;

namespace {

// An ID the routing table has no entry for, used to show that such a button is ignored.
constexpr int Unknown = 99;

int Id(BUTTONS b) { return static_cast<int>(b); }

// The scene is declared before the host and the user interface that are built on it, so it is
// destroyed after them. The pointers are filled in SetUp and refer to components and objects made
// in the scene, so nothing here deletes them.
class MenuManagerTest : public ::testing::Test {
protected:
    SoundTest::TempDataDir data;
    PlatformTest::LogCapture logLines;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, MenuTest::FrameTime};
    MenuTest::Ui ui{scene};
    MenuManager* manager = nullptr;
    Brascotto::MainMenu* main = nullptr;
    Brascotto::PauseMenu* pause = nullptr;
    Brascotto::InGameMenu* inGame = nullptr;
    Brascotto::GameOverMenu* gameOver = nullptr;
    Brascotto::StatsMenu* stats = nullptr;
    Brascotto::ExitConfirmMenu* exitConfirm = nullptr;
    LanguageMenu* language = nullptr;
    SoundToggle* sound = nullptr;
    Engine::GameObject* loading = nullptr;
    Engine::GameObject* logo = nullptr;
    // every named event and screen request, in order
    Strings heard;

    // Builds the scene, connects the manager and subscribes to its events without running a frame.
    // Tests can therefore still change the manager's fields before it starts.
    void SetUp() override {
        // the main menu carries every routed ID and one the table does not have
        std::vector<std::pair<std::string, int>> all;
        // The routing test looks up its buttons on this menu, so a row added there needs its ID
        // here as well.
        for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, Unknown})
            all.push_back({"B" + std::to_string(id), id});
        main = &ui.AddMenu<Brascotto::MainMenu>("Main", all);
        // The button is called Resume but carries the ID of BACK. Routing goes by the ID, so it
        // would raise OnBack.
        pause = &ui.AddMenu<Brascotto::PauseMenu>("Pause", {{"Resume", Id(BUTTONS::BACK)}});
        inGame = &ui.AddMenu<Brascotto::InGameMenu>("InGame", {{"Pause", Id(BUTTONS::PAUSE)}});
        gameOver = &ui.AddMenu<Brascotto::GameOverMenu>("GameOver", {{"Restart", Id(BUTTONS::RESTART)}});
        stats = &ui.AddMenu<Brascotto::StatsMenu>("Stats", {{"Back", Id(BUTTONS::BACK)}});
        exitConfirm =
            &ui.AddMenu<Brascotto::ExitConfirmMenu>("Exit", {{"Yes", Id(BUTTONS::YES)}, {"No", Id(BUTTONS::NO)}});
        // This menu numbers its buttons with its own constants instead of BUTTONS, which is why
        // the manager must not send them through the shared table.
        language = &ui.AddMenu<LanguageMenu>(
            "Language",
            {{"Sound", LanguageMenu::SOUND_TOGGLE}, {"Back", LanguageMenu::BACK}, {"German", LanguageMenu::GERMAN}});
        // The objects created by hand are made between BeginBuild and EndBuild, and the manager's
        // fields are set afterwards, once all of them exist.
        scene.BeginBuild();
        loading = &scene.CreateObject("Loading");
        logo = &scene.CreateObject("Logo");
        sound = &scene.CreateObject("SoundSwitch").AddComponent<SoundToggle>();
        manager = &scene.CreateObject("Menus").AddComponent<MenuManager>();
        scene.EndBuild();
        manager->_mainMenu = main;
        manager->_pauseMenu = pause;
        manager->_inGameMenu = inGame;
        manager->_gameOverMenu = gameOver;
        manager->_statsMenu = stats;
        manager->_exitConfirmMenu = exitConfirm;
        manager->_languageMenu = language;
        manager->_loading = loading;
        manager->_logo = logo;
        manager->_sound = sound;
        // The two screens write into the same list as the events, so a test can also check that
        // the event comes before the screen.
        manager->_showAchievements = [this] { heard.push_back("achievements screen"); };
        manager->_showLeaderboards = [this] { heard.push_back("leaderboards screen"); };
        // Only the site is given; the manager adds the path of the page itself.
        manager->PrivacyPolicySite = "https://brascotto.test";

        // The subscriptions are made before Go. This matters for OnBack, because the language menu
        // reaches only those listeners that were there when Go was called.
        Listen(manager->OnBack, "OnBack");
        Listen(manager->OnYes, "OnYes");
        Listen(manager->OnNo, "OnNo");
        Listen(manager->OnStart, "OnStart");
        Listen(manager->OnRestart, "OnRestart");
        Listen(manager->OnLanguage, "OnLanguage");
        Listen(manager->OnLogin, "OnLogin");
        Listen(manager->OnPause, "OnPause");
        Listen(manager->OnMainMenu, "OnMainMenu");
        Listen(manager->OnStats, "OnStats");
        Listen(manager->OnLanguageSelected, "OnLanguageSelected");
        Listen(manager->OnAchievements, "OnAchievements");
        Listen(manager->OnLeaderboards, "OnLeaderboards");
    }
    // Several tests switch the sound off and one selects German. Both outlive the scene, so
    // without this the outcome of a test would depend on the ones run before it.
    void TearDown() override {
        Kestravel::Core::SoundManager::SetSound(true);
        Kestravel::Language::Texts::ResetForTests();
    }

    void Listen(Engine::Event<>& e, const std::string& name) {
        // The name is captured by value, because the parameter is gone by the time the event is
        // raised.
        e.Add([this, name] { heard.push_back(name); });
    }
    // Go, then frames until the manager is ready
    void Start() {
        manager->Go();
        // The limit of 10 frames turns a manager that never gets ready into a failure instead of
        // an endless loop. A failed assertion leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(host.RunUntil([this] { return manager->IsReady(); }, 10));
    }
    // A menu acts on a request in its next frame, so one frame is run before the result can be
    // checked.
    void ShowNow(MENU menu, bool show, bool back = true) {
        manager->Show(menu, show, back);
        host.Frame();
    }
};

}  // namespace

TEST_F(MenuManagerTest, ReadyOnceTheMainMenuIsAndMenusWaitForGo) {
    // Frames alone start nothing: without Go the manager does not become ready and the main menu
    // stays in LIMBO.
    host.Run(3);
    EXPECT_FALSE(manager->IsReady());
    EXPECT_EQ(main->state(), Kestravel::UI::Menu::MenuBase::STATE::LIMBO) << "no menu starts by itself";
    manager->Go();
    host.Frame();
    // One frame after Go the manager is still waiting for its menus, so readiness takes more than
    // one frame.
    EXPECT_EQ(manager->state(), MenuManager::STATE::LOADING_MENUS);
    host.Run(3);
    EXPECT_TRUE(manager->IsReady());
    for (Kestravel::UI::Menu::MenuBase* m :
         std::vector<Kestravel::UI::Menu::MenuBase*>{main, pause, inGame, gameOver, stats, exitConfirm, language}) {
        // Being ready and being visible are separate: a menu finishes loading and then stays
        // hidden until Show asks for it.
        EXPECT_TRUE(m->IsReady());
        EXPECT_FALSE(m->_ui->activeSelf()) << m->gameObject().name() << " hides itself when ready";
    }
}

TEST_F(MenuManagerTest, AMenuShownBeforeTheManagerStartedAppearsWhenReady) {
    // The request comes before the manager has run a single frame. It has to be kept through the
    // frames without Go and through loading, and is carried out once the menu is ready.
    manager->Show(MENU::MAIN_MENU, true, true);
    host.Run(2);
    Start();
    host.Frame();
    EXPECT_EQ(main->state(), Kestravel::UI::Menu::MenuBase::STATE::SHOWING);
    EXPECT_TRUE(main->_ui->activeSelf());
}

TEST_F(MenuManagerTest, EveryButtonIdIsRoutedThroughTheTable) {
    Start();
    ShowNow(MENU::MAIN_MENU, true);
    struct Row {
        int id;
        Strings expected;
    };
    // An empty list means that no named event is raised, not that nothing happens: the sound
    // button flips the switch and the privacy button opens a page. OPTIONS and the unknown ID
    // raise nothing either.
    const std::vector<Row> rows = {
        {Id(BUTTONS::START), {"OnStart"}},
        {Id(BUTTONS::PAUSE), {"OnPause"}},
        {Id(BUTTONS::BACK), {"OnBack"}},
        {Id(BUTTONS::OPTIONS), {}},
        {Id(BUTTONS::SOUND_TOGGLE), {}},
        {Id(BUTTONS::LANGUAGE), {"OnLanguage"}},
        {Id(BUTTONS::GOOGLE_SIGN_IN), {"OnLogin"}},
        {Id(BUTTONS::YES), {"OnYes"}},
        {Id(BUTTONS::NO), {"OnNo"}},
        {Id(BUTTONS::SHOW_ACHIEVEMENTS), {"OnAchievements", "achievements screen"}},
        {Id(BUTTONS::SHOW_LEADERBOARDS), {"OnLeaderboards", "leaderboards screen"}},
        {Id(BUTTONS::RESTART), {"OnRestart"}},
        {Id(BUTTONS::MAIN_MENU), {"OnMainMenu"}},
        {Id(BUTTONS::STATS), {"OnStats"}},
        {Id(BUTTONS::PRIVACY_POLICY), {}},
        {Unknown, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        heard.clear();
        // The state is taken anew for each row, since the sound button leaves it changed for the
        // rows after it.
        const SoundToggle::STATE before = sound->state();
        Tap(host, *ButtonOf(*main, row.id));
        EXPECT_EQ(heard, row.expected);
        const bool toggles = row.id == Id(BUTTONS::SOUND_TOGGLE);
        // Checked for each row, so a button that flips the sound by mistake is found as well.
        EXPECT_EQ(sound->state() != before, toggles);
    }
    // Exactly one row toggles, so a sound that was on at the start must be off at the end.
    EXPECT_FALSE(Kestravel::Core::SoundManager::IsSoundOn()) << "the sound button switched the sound off";
    EXPECT_EQ(Engine::Application::lastOpenedURL(), "https://brascotto.test/privacy/privacy.html");
}

TEST_F(MenuManagerTest, NoPrivacyPolicyAddressOpensNothing) {
    // Both fields are changed before the manager starts, so it never sees the values from SetUp.
    manager->PrivacyPolicySite.clear();
    manager->_showAchievements = nullptr;
    Start();
    ShowNow(MENU::MAIN_MENU, true);
    // The last opened address may come from an earlier test, so the check is that it does not
    // change, not that it is empty.
    const std::string before = Engine::Application::lastOpenedURL();
    Tap(host, *ButtonOf(*main, Id(BUTTONS::PRIVACY_POLICY)));
    EXPECT_EQ(Engine::Application::lastOpenedURL(), before);
    EXPECT_TRUE(logLines.Contains("privacy"));
    // without a games service, the event still goes out
    heard.clear();
    Tap(host, *ButtonOf(*main, Id(BUTTONS::SHOW_ACHIEVEMENTS)));
    EXPECT_EQ(heard, Strings{"OnAchievements"});
}

TEST_F(MenuManagerTest, TheBackKeyCountsOnlyOnceReady) {
    manager->Go();
    // The key is pressed while the menus are still loading. The press is dropped and not saved for
    // later, so the list is still empty once the manager is ready.
    host.feed().PressBack();
    host.Frame();
    ASSERT_FALSE(manager->IsReady());
    host.Run(3);
    ASSERT_TRUE(manager->IsReady());
    EXPECT_EQ(heard, Strings{}) << "a back key before IDLE is not kept";
    // Each press gets frames of its own, so that two presses count as two and one press held over
    // several frames does not count twice.
    for (int i = 0; i < 2; ++i) {
        host.feed().PressBack();
        host.Run(3);
    }
    EXPECT_EQ(heard, (Strings{"OnBack", "OnBack"}));
}

TEST_F(MenuManagerTest, ShowAddressesEachTarget) {
    Start();
    // the two plain objects change at once
    manager->Show(MENU::LOADING, false, true);
    // No frame runs between these calls and the checks, because the manager switches plain objects
    // directly instead of asking a menu.
    manager->Show(MENU::LOGO, false, true);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(logo->activeSelf());
    manager->Show(MENU::LOGO, true, true);
    EXPECT_TRUE(logo->activeSelf());

    struct Row {
        MENU menu;
        Kestravel::UI::Menu::MenuBase* target;
    };
    // Each menu is shown and hidden before the next one, so a MENU value tied to the wrong menu
    // fails in its own row. The name in the trace tells which one it was.
    for (const Row& row : std::vector<Row>{{MENU::MAIN_MENU, main},
                                           {MENU::IN_GAME_MENU, inGame},
                                           {MENU::PAUSE_MENU, pause},
                                           {MENU::GAME_OVER_MENU, gameOver},
                                           {MENU::STATS_MENU, stats},
                                           {MENU::LANGUAGE_MENU, language},
                                           {MENU::EXIT_CONFIRM, exitConfirm}}) {
        SCOPED_TRACE(row.target->gameObject().name());
        ShowNow(row.menu, true);
        // Showing a menu switches its _ui object, so that is what is checked, not the object that
        // carries the menu component.
        EXPECT_TRUE(row.target->_ui->activeSelf());
        ShowNow(row.menu, false);
        EXPECT_FALSE(row.target->_ui->activeSelf());
    }
}

TEST_F(MenuManagerTest, TheGameOverButtonsComeAndGoOnRequest) {
    Start();
    ShowNow(MENU::GAME_OVER_MENU, true);
    // The buttons change at once, without a frame, while the menu around them stays shown.
    manager->ShowGameOverMenuButtons(false);
    EXPECT_FALSE(ButtonOf(*gameOver, Id(BUTTONS::RESTART))->gameObject().activeSelf());
    manager->ShowGameOverMenuButtons(true);
    EXPECT_TRUE(ButtonOf(*gameOver, Id(BUTTONS::RESTART))->gameObject().activeSelf());
    // A tap after hiding and showing proves that the button still works and is still routed, not
    // just visible.
    Tap(host, *ButtonOf(*gameOver, Id(BUTTONS::RESTART)));
    EXPECT_EQ(heard, Strings{"OnRestart"});
    // hiding the menu hides its buttons too
    ShowNow(MENU::GAME_OVER_MENU, false);
    EXPECT_FALSE(ButtonOf(*gameOver, Id(BUTTONS::RESTART))->gameObject().activeSelf());
}

TEST_F(MenuManagerTest, TheLanguageMenuTalksThroughItsOwnEvents) {
    Strings early;
    // This listener is added before Go and the one called late after it. The language menu passes
    // its back event to the listeners known at Go, so only the first of the two hears its button.
    manager->OnBack.Add([&early] { early.push_back("early back"); });
    Start();
    // subscribed after Go: the language menu's back does not reach it
    Strings late;
    manager->OnBack.Add([&late] { late.push_back("late back"); });
    ShowNow(MENU::LANGUAGE_MENU, true);

    Tap(host, *ButtonOf(*language, LanguageMenu::BACK));
    EXPECT_EQ(heard, Strings{"OnBack"});
    EXPECT_EQ(early, Strings{"early back"});
    EXPECT_EQ(late, Strings{});

    heard.clear();
    // The tap flips the sound switch but raises no event of the manager, which shows that the menu
    // acts through its own connection to the switch.
    Tap(host, *ButtonOf(*language, LanguageMenu::SOUND_TOGGLE));
    EXPECT_EQ(heard, Strings{}) << "its buttons are not routed through the table";
    EXPECT_EQ(sound->state(), SoundToggle::STATE::OFF);

    // Picking a language is reported under a single event, which does not say which language was
    // picked.
    Tap(host, *ButtonOf(*language, LanguageMenu::GERMAN));
    EXPECT_EQ(heard, Strings{"OnLanguageSelected"});

    // the device's back key reaches every listener of the manager
    heard.clear();
    early.clear();
    // The device key raises the manager's own OnBack instead of going through the language menu,
    // so the late listener hears it too.
    host.feed().PressBack();
    host.Frame();
    EXPECT_EQ(heard, Strings{"OnBack"});
    EXPECT_EQ(early, Strings{"early back"});
    EXPECT_EQ(late, Strings{"late back"});
}

TEST_F(MenuManagerTest, MissingMenusAreSkipped) {
    // The fields are cleared before Go, while the other menus and the logo stay connected, so held
    // and missing targets are mixed.
    manager->_mainMenu = nullptr;
    manager->_languageMenu = nullptr;
    manager->_gameOverMenu = nullptr;
    manager->_loading = nullptr;
    manager->_sound = nullptr;
    manager->Go();
    // Two frames are enough here, as there is no main menu to wait for.
    host.Frame();
    host.Frame();
    EXPECT_TRUE(manager->IsReady()) << "with no main menu there is nothing to wait for";
    // Goes through the MENU values by number and relies on EXIT_CONFIRM being the last one. There
    // is nothing to compare; the point is that a request for a missing target passes without a
    // crash.
    for (int m = 0; m <= static_cast<int>(MENU::EXIT_CONFIRM); ++m) {
        manager->Show(static_cast<MENU>(m), true, false);
        manager->Show(static_cast<MENU>(m), false, true);
    }
    manager->ShowGameOverMenuButtons(true);
    host.Run(3);
    // The main menu still exists in the scene and gets the same frames, but only menus held by the
    // manager are started by Go.
    EXPECT_FALSE(main->IsReady()) << "a menu the manager does not hold is not started";
}

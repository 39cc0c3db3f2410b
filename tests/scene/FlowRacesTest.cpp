// Two requests in one frame, on the real scene through an input script: the
// back key in the very frame the game ends, in the very frame the pause
// menu's Restart or Main Menu fires, or in the very frame the statistics
// menu's Achievements or Leaderboards fires. The state that serves one of
// them must not leave the other to end, restart or leave a later game, or to
// open a games screen later, by itself.
//
// Each race is found by playing its steps once to learn the frame the event
// is raised in, then again from a fresh start (same seed, empty data folder)
// with the back key pressed in that frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "games_services/GamesServicesOverlay.h"
#include "menus/BUTTONS.h"
#include "platform/Event.h"
#include "platform/TempFolder.h"
#include "rules/Game.h"
#include "support/ProgramRun.h"

namespace {

using Brascotto::Game;
using Brascotto::Main;
using Kestravel::UI::Menu::BUTTONS;
using MenuTaps::Button;
using STATE = Main::STATE;

constexpr std::uint32_t Seed = 7;

struct Race {
    PlatformTest::TempFolder data{"flow-race"};
    ProgramRun::Program p{data.path().string(), Seed, false};
    ProgramRun::ScriptedPlay play{p};

    Brascotto::MenuManager& menus() const { return *p.parts.menus; }
    const Main& main() const { return p.main(); }
    Game& game() const { return *p.parts.game; }

    // a button of a menu on the screen, once it has slid in
    bool TapWhenUp(const Kestravel::UI::Menu::MenuBase* menu, BUTTONS id) {
        play.Run(30);
        return play.Tap(Button(menu, id));
    }
    // from the first start to the statistics menu, by a game left from its pause menu
    void ToTheStatsMenu() {
        ASSERT_TRUE(play.StartGame());
        play.Now("back");
        ASSERT_TRUE(play.UntilState(STATE::SHOWING_PAUSE_MENU, 3));
        ASSERT_TRUE(TapWhenUp(menus()._pauseMenu, BUTTONS::MAIN_MENU));
        ASSERT_TRUE(play.UntilState(STATE::SHOWING_MAIN_MENU, 30));
        ASSERT_TRUE(TapWhenUp(menus()._mainMenu, BUTTONS::STATS));
        ASSERT_TRUE(play.UntilState(STATE::SHOWING_STATS_MENU, 30));
    }
    // a game that plays on by itself, its messages over, with 3 lives
    ::testing::AssertionResult PlaysAWholeNewGame(int gamesBefore) {
        if (main().gamesStarted() != gamesBefore + 1)
            return ::testing::AssertionFailure() << main().gamesStarted() << " games started";
        if (!play.RunUntil([&] { return game().state() == Game::STATE::IDLE || main().state() != STATE::SHOWING_GAME; },
                           60 * 6) ||
            main().state() != STATE::SHOWING_GAME)
            return ::testing::AssertionFailure() << "the new game ended in its messages: " << main().stateName();
        if (game().lives() != 3) return ::testing::AssertionFailure() << game().lives() << " lives";
        // the first pizza is up and no life is lost yet
        play.Run(60);
        if (main().state() != STATE::SHOWING_GAME) return ::testing::AssertionFailure() << main().stateName();
        return ::testing::AssertionSuccess();
    }
};

using Steps = std::function<void(Race&)>;
using Raised = std::function<Engine::Event<>&(Race&)>;

// Plays steps, then on until `event` is raised; the frame it came in, or -1.
int FrameRaised(const Steps& steps, const Raised& event) {
    Race r;
    int at = -1;
    event(r).Add([&] {
        if (at < 0) at = r.play.frame();
    });
    steps(r);
    r.play.RunUntil([&] { return at >= 0; }, 60 * 60);
    return at;
}

// The same from a fresh start with the back key in that frame; the run just after it.
std::unique_ptr<Race> BackInTheFrameOf(const Steps& steps, const Raised& event, std::string& script) {
    const int at = FrameRaised(steps, event);
    if (at < 0) return nullptr;
    auto r = std::make_unique<Race>();
    // the listener stays with the run, which plays on after this returns
    auto again = std::make_shared<int>(-1);
    event(*r).Add([again, run = r.get()] {
        if (*again < 0) *again = run->play.frame();
    });
    r->play.At(at, "back");
    steps(*r);
    r->play.RunUntil([&] { return r->play.frame() > at; }, 60 * 60);
    EXPECT_EQ(*again, at) << "the second run went another way";
    script = r->play.text();
    return r;
}

// the first game, with nothing cut: the pizzas drop until the lives are gone
const Steps UntilTheGameEnds = [](Race& r) { ASSERT_TRUE(r.play.StartGame()); };
const Raised GameOver = [](Race& r) -> Engine::Event<>& { return r.game().OnGameOver; };

TEST(FlowRaces, ABackKeyInTheFrameTheGameEndsPausesItAndNoLaterGameEndsAtOnce) {
    const struct {
        const char* name;
        BUTTONS button;
    } endings[] = {
        {"main menu, then Start", BUTTONS::MAIN_MENU}, {"restart", BUTTONS::RESTART}, {"resume", BUTTONS::BACK}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        std::string script;
        auto r = BackInTheFrameOf(UntilTheGameEnds, GameOver, script);
        ASSERT_TRUE(r) << "the game never ended";
        SCOPED_TRACE(script);
        // the pause is served first, as in any frame
        ASSERT_EQ(r->main().state(), STATE::SHOWING_PAUSE_MENU);
        ASSERT_TRUE(r->TapWhenUp(r->menus()._pauseMenu, ending.button));
        switch (ending.button) {
            case BUTTONS::MAIN_MENU:
                ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_MAIN_MENU, 30));
                ASSERT_TRUE(r->TapWhenUp(r->menus()._mainMenu, BUTTONS::START));
                ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_GAME, 30));
                EXPECT_TRUE(r->PlaysAWholeNewGame(1));
                break;
            case BUTTONS::RESTART:
                ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_GAME, 30));
                EXPECT_TRUE(r->PlaysAWholeNewGame(1));
                break;
            default:
                // back in the ended game: its game over follows at once
                ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_GAME, 30));
                EXPECT_TRUE(r->play.UntilState(STATE::SHOWING_GAME_OVER, 2)) << r->main().stateName();
                break;
        }
    }
}

// a menu's button, and the menu manager's event its click raises
struct ButtonRace {
    const char* name;
    BUTTONS button;
    Raised event;
};

// The pause menu, reached in play with the back key, and one of its buttons clicked.
Steps PauseAndClick(BUTTONS button) {
    return [button](Race& r) {
        ASSERT_TRUE(r.play.StartGame());
        ASSERT_TRUE(r.play.RunUntil([&] { return r.game().state() == Game::STATE::IDLE; }, 60 * 6));
        r.play.Now("back");
        ASSERT_TRUE(r.play.UntilState(STATE::SHOWING_PAUSE_MENU, 3));
        ASSERT_TRUE(r.TapWhenUp(r.menus()._pauseMenu, button));
    };
}

TEST(FlowRaces, ABackKeyInTheFrameAPauseMenuButtonFiresResumesAndTheMenusAfterWaitForATap) {
    const ButtonRace races[] = {
        {"restart", BUTTONS::RESTART, [](Race& r) -> Engine::Event<>& { return r.menus().OnRestart; }},
        {"main menu", BUTTONS::MAIN_MENU, [](Race& r) -> Engine::Event<>& { return r.menus().OnMainMenu; }},
        {"language", BUTTONS::LANGUAGE, [](Race& r) -> Engine::Event<>& { return r.menus().OnLanguage; }},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.name);
        std::string script;
        auto r = BackInTheFrameOf(PauseAndClick(race.button), race.event, script);
        ASSERT_TRUE(r) << "the button never fired";
        SCOPED_TRACE(script);
        // the back key resumes, as in any frame
        ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_GAME, 2)) << r->main().stateName();
        EXPECT_EQ(r->main().gamesStarted(), 1);
        // the game plays on to its end, with nothing cut; then its menu stays until a tap
        ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_GAME_OVER_MENU, 60 * 60)) << r->main().stateName();
        r->play.Run(120);
        EXPECT_EQ(r->main().state(), STATE::SHOWING_GAME_OVER_MENU);
        EXPECT_EQ(r->main().gamesStarted(), 1);
        // and the main menu after it stays until a tap
        ASSERT_TRUE(r->play.Tap(Button(r->menus()._gameOverMenu, BUTTONS::MAIN_MENU)));
        ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_MAIN_MENU, 30));
        r->play.Run(120);
        EXPECT_EQ(r->main().state(), STATE::SHOWING_MAIN_MENU);
    }
}

// The statistics menu and one of its games screens' buttons clicked.
Steps StatsAndClick(BUTTONS button) {
    return [button](Race& r) {
        ASSERT_NO_FATAL_FAILURE(r.ToTheStatsMenu());
        ASSERT_TRUE(r.TapWhenUp(r.menus()._statsMenu, button));
    };
}

// The back key in the frame Achievements or Leaderboards fires leaves the
// statistics menu: the screen asked for there goes with it, and the next
// visit to the menu opens nothing until a tap.
TEST(FlowRaces, ABackKeyInTheFrameAGamesScreenIsAskedForLeavesTheStatisticsAndTheNextVisitOpensNothing) {
    const ButtonRace races[] = {
        {"achievements", BUTTONS::SHOW_ACHIEVEMENTS,
         [](Race& r) -> Engine::Event<>& { return r.menus().OnAchievements; }},
        {"leaderboards", BUTTONS::SHOW_LEADERBOARDS,
         [](Race& r) -> Engine::Event<>& { return r.menus().OnLeaderboards; }},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.name);
        std::string script;
        auto r = BackInTheFrameOf(StatsAndClick(race.button), race.event, script);
        ASSERT_TRUE(r) << "the button never fired";
        SCOPED_TRACE(script);
        // the back key is served first, as in any frame
        ASSERT_EQ(r->main().state(), STATE::SHOWING_MAIN_MENU);
        const Brascotto::GamesServicesOverlay& overlay = *r->p.parts.overlay;
        ASSERT_TRUE(r->TapWhenUp(r->menus()._mainMenu, BUTTONS::STATS));
        ASSERT_TRUE(r->play.UntilState(STATE::SHOWING_STATS_MENU, 30));
        // long enough for a sign-in detour and the list to open, were either asked for
        r->play.Run(120);
        EXPECT_EQ(r->main().state(), STATE::SHOWING_STATS_MENU);
        EXPECT_FALSE(overlay.IsOpen()) << "the list opened by itself";
    }
}

// A click whose press and release fall between two frames (a quick click in a
// browser) on the open achievements list closes it, as it would press a button,
// and presses nothing of the statistics menu beneath.
TEST(FlowRaces, AClickShorterThanAFrameClosesTheOpenListAndPressesNothingBeneath) {
    Race r;
    ASSERT_NO_FATAL_FAILURE(r.ToTheStatsMenu());
    ASSERT_TRUE(r.TapWhenUp(r.menus()._statsMenu, BUTTONS::SHOW_ACHIEVEMENTS));
    const Brascotto::GamesServicesOverlay& overlay = *r.p.parts.overlay;
    ASSERT_TRUE(r.play.RunUntil([&] { return overlay.IsOpen(); }, 60 * 3)) << r.main().stateName();
    r.play.Run(10);
    // on the back button beneath the list
    const Engine::Vector2 at = MenuTaps::PixelOf(*r.p.parts.uiCamera, *Button(r.menus()._statsMenu, BUTTONS::BACK));
    const std::string xy = ProgramRun::ScriptedPlay::Xy(at.x / static_cast<float>(Engine::Screen::width()),
                                                        at.y / static_cast<float>(Engine::Screen::height()));
    r.play.Now("mouse " + xy + " down");
    r.play.Now("mouse " + xy + " up");
    r.play.Run(2);
    EXPECT_FALSE(overlay.IsOpen()) << "state " << static_cast<int>(overlay.state());
    r.play.Run(30);
    EXPECT_EQ(r.main().state(), STATE::SHOWING_STATS_MENU);
}

}  // namespace

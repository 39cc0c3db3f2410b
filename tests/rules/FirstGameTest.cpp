// A new player's first games in the real scene on the headless backend, played
// by the built-in player through the real input path (mouse strokes across the
// pizzas, taps on the menus' buttons): the guide on the first pizza of each kind
// until it is cut right, the banner at every wave's start, and the games
// service's screens against the lifetime statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/LocalGamesClient.h"
#include "localization/MultiLanguageText.h"
#include "menus/BUTTONS.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/CutExample.h"
#include "rules/CutGuide.h"
#include "rules/SpeechBubble.h"
#include "scene/GameSceneFixture.h"
#include "scene/playing/WaveBanner.h"

namespace {

using namespace GameSceneTest;
using Brascotto::CutGuide;
using Brascotto::GamesServicesOverlay;
using Brascotto::Main;
using Brascotto::WaveBanner;
using BUTTONS = Kestravel::UI::Menu::BUTTONS;
using KIND = CutGuide::KIND;
using Kestravel::Language::Texts;
using S = Brascotto::PersistentStats;

constexpr int AllKinds = (1 << CutGuide::TOTAL_KINDS) - 1;

struct Played : GameSceneFixture {
    Brascotto::Autoplayer player{*game, *parts.worldCamera, parts.bonusSpawner, scene.physics().gravity};
    // one frame, the built-in player cutting or not
    void Step(bool cutting = true) {
        if (cutting) player.Drive(host.feed());
        host.Frame();
    }
    // no more cuts: the pizzas fall and the lives run out, then the holds pass
    void LoseTheGame() {
        // the player lets go of a stroke it may be in
        host.feed().SetMouse({1, 1}, false);
        ASSERT_TRUE(host.RunUntil([&] { return parts.main->state() == Main::STATE::SHOWING_GAME_OVER_MENU; }, 60 * 40));
        host.Run(3);
    }
    bool Tap(const Kestravel::UI::Menu::MenuBase* menu, BUTTONS id) {
        return MenuTaps::Tap(host, parts, MenuTaps::Button(menu, id));
    }
    bool UntilState(Main::STATE state) { return MenuTaps::UntilState(host, *parts.main, state); }
};

}  // namespace

TEST(CutGuide, AFirstStartGuidesEachKindUntilItIsCutRightAndNeverAgain) {
    Engine::Random::Seed(11);
    Played w;
    const CutGuide& guide = *w.parts.screen.cutGuide;
    ASSERT_EQ(CutGuide::Learned(), 0);
    w.StartGame();
    std::set<KIND> guided;
    int guidedFrames = 0, guidedOnceLearned = 0;
    bool firstSeen = false;
    // level 0 asks for halves, quarters and slices, then each of them again
    for (int i = 0; i < 60 * 120 && w.game->wavesCompleted() < 6; ++i) {
        if (guide.state() == CutGuide::STATE::GUIDING) {
            ++guidedFrames;
            if (!firstSeen) {
                // the very first pizza: the finger sits on it, the line says what to do
                firstSeen = true;
                ASSERT_FALSE(w.game->spawnedPizzas().empty());
                EXPECT_EQ(guide.pizza(), w.game->spawnedPizzas().front());
                EXPECT_EQ(guide.kind(), KIND::HALVES);
                EXPECT_EQ(guide._marks->parent(), &guide.pizza()->Parts[0]->transform());
                EXPECT_TRUE(guide._finger->gameObject().activeInHierarchy());
                ASSERT_TRUE(guide._hint->gameObject().activeInHierarchy());
                EXPECT_EQ(guide._hint->_text.front()->text(), Texts::Get(Texts::TEXTS::GUIDE_HALVES));
            }
            // never a kind the player has already cut right
            if (CutGuide::HasLearned(guide.kind())) ++guidedOnceLearned;
            guided.insert(guide.kind());
            EXPECT_EQ(guide.kind(), CutGuide::KindOf(w.game->currentWave()->Config));
        }
        w.Step();
    }
    ASSERT_TRUE(firstSeen);
    EXPECT_GE(w.game->wavesCompleted(), 6) << "the built-in player finished the first six waves";
    EXPECT_EQ(guided, (std::set<KIND>{KIND::HALVES, KIND::QUARTERS, KIND::SLICES}));
    EXPECT_EQ(guidedOnceLearned, 0);
    EXPECT_GT(guidedFrames, 0);
    // every kind cut right, and so stored: the repeated waves 3 to 5 were not guided
    EXPECT_EQ(CutGuide::Learned(), AllKinds);
    EXPECT_LE(guide.guided(), 4) << "at most the three kinds, one of them twice after a miss";
    // on disk with the settings
    Engine::Settings::Load();
    EXPECT_EQ(CutGuide::Learned(), AllKinds);
}

TEST(CutGuide, OnceEverythingIsLearnedOnlyHowToPlayGuidesAgain) {
    Played w;
    Engine::Settings::SetInt(CutGuide::LEARNED_KEY, AllKinds);
    const CutGuide& guide = *w.parts.screen.cutGuide;
    w.StartGame();
    ASSERT_NE(w.NextPizza(60 * 8), nullptr);
    w.host.Run(60);
    EXPECT_EQ(guide.guided(), 0) << "a player who knows the cuts sees no guide";
    EXPECT_EQ(guide.state(), CutGuide::STATE::IDLE);

    // paused, out to the main menu, and in again through How to Play
    MenuTaps::Back(w.host);
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_PAUSE_MENU));
    w.host.Run(2);
    ASSERT_TRUE(w.Tap(w.parts.menus->_pauseMenu, BUTTONS::MAIN_MENU));
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_MAIN_MENU));
    w.host.Run(2);
    ASSERT_TRUE(w.Tap(w.parts.menus->_mainMenu, BUTTONS::HOW_TO_PLAY));
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_GAME));
    ASSERT_TRUE(w.Until(Brascotto::Game::STATE::IDLE));
    EXPECT_FALSE(CutGuide::replayRequested()) << "taken up by the game it asked for";
    ASSERT_TRUE(w.host.RunUntil([&] { return guide.state() == CutGuide::STATE::GUIDING; }, 60 * 3));
    EXPECT_EQ(guide.kind(), KIND::HALVES);
    EXPECT_EQ(CutGuide::Learned(), AllKinds);

    // restarted from the pause menu, it is still the game that teaches
    const int before = guide.guided();
    MenuTaps::Back(w.host);
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_PAUSE_MENU));
    w.host.Run(2);
    ASSERT_TRUE(w.Tap(w.parts.menus->_pauseMenu, BUTTONS::RESTART));
    ASSERT_TRUE(w.Until(Brascotto::Game::STATE::SHOWING_INTRO_MESSAGE));
    ASSERT_TRUE(w.Until(Brascotto::Game::STATE::IDLE));
    ASSERT_TRUE(w.host.RunUntil([&] { return guide.state() == CutGuide::STATE::GUIDING; }, 60 * 3));
    EXPECT_EQ(guide.guided(), before + 1);

    // out to the main menu and a plain Start: no guide any more
    MenuTaps::Back(w.host);
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_PAUSE_MENU));
    w.host.Run(2);
    ASSERT_TRUE(w.Tap(w.parts.menus->_pauseMenu, BUTTONS::MAIN_MENU));
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_MAIN_MENU));
    w.host.Run(2);
    ASSERT_TRUE(w.Tap(w.parts.menus->_mainMenu, BUTTONS::START));
    ASSERT_TRUE(w.Until(Brascotto::Game::STATE::IDLE));
    ASSERT_NE(w.NextPizza(60 * 8), nullptr);
    w.host.Run(60);
    EXPECT_EQ(guide.guided(), before + 1);
}

TEST(WaveBanner, EveryWaveStartShowsItsCutInTheMiddleAndFliesItIntoTheBubble) {
    Engine::Random::Seed(5);
    Played w;
    const WaveBanner& banner = *w.parts.screen.waveBanner;
    int started = 0;
    w.game->OnWaveStarted.Add([&] { ++started; });
    w.StartGame();
    const auto exampleOf = [&](int config) -> const Engine::SpriteRenderer* {
        for (const Brascotto::CutExample* e : w.parts.screen.speechBubble->_examples)
            if (e->Config == config) return e->gameObject().GetComponent<Engine::SpriteRenderer>();
        return nullptr;
    };
    int checkedMiddle = 0, checkedLanding = 0, lastSeen = 0;
    WaveBanner::STATE before = WaveBanner::STATE::HIDDEN;
    float lastWidth = 0;
    Engine::Vector3 lastAt{0};
    for (int i = 0; i < 60 * 100 && started < 9; ++i) {
        w.Step();
        if (banner.announced() != lastSeen) {
            // announced in the frame after the wave began, with the wave's own cut and count
            lastSeen = banner.announced();
            EXPECT_EQ(banner.announced(), started);
            EXPECT_EQ(banner.state(), WaveBanner::STATE::POPPING);
            EXPECT_EQ(banner.config(), w.game->currentWave()->Config);
            EXPECT_EQ(banner._count->gameObject().activeSelf(), w.game->wantedThisWave() >= 2);
            EXPECT_EQ(banner._picture->sprite, banner.Pictures[static_cast<std::size_t>(banner.config())]);
        }
        if (banner.state() == WaveBanner::STATE::HOLDING && before == WaveBanner::STATE::POPPING) {
            // large, in the middle of the view
            const Engine::Vector3 view = w.parts.worldCamera->WorldToViewportPoint(banner.transform().position());
            EXPECT_NEAR(view.x, 0.5f, 0.02f);
            EXPECT_NEAR(view.y, banner.ViewPoint.y, 0.02f);
            const float wide = banner._picture->bounds().size().x;
            EXPECT_GT(wide, 2 * exampleOf(banner.config())->bounds().size().x);
            ++checkedMiddle;
        }
        if (banner.state() == WaveBanner::STATE::FLYING) {
            lastWidth = banner._picture->bounds().size().x;
            lastAt = banner.transform().position();
        }
        if (banner.state() == WaveBanner::STATE::HIDDEN && before == WaveBanner::STATE::FLYING) {
            // it ended on the bubble's picture of the same cut, at its size
            const Engine::SpriteRenderer* example = exampleOf(banner.config());
            EXPECT_NEAR(lastAt.x, example->transform().position().x, 0.4f);
            EXPECT_NEAR(lastAt.y, example->transform().position().y, 0.4f);
            EXPECT_NEAR(lastWidth, example->bounds().size().x, 0.25f * example->bounds().size().x);
            ++checkedLanding;
        }
        before = banner.state();
    }
    EXPECT_GE(started, 9);
    EXPECT_EQ(banner.announced(), started);
    EXPECT_GE(checkedMiddle, started - 1);
    EXPECT_GE(checkedLanding, started - 2);
}

TEST(GamesServicesScreens, TheAchievementsAndTheLeaderboardShowWhatTheStatisticsGive) {
    Engine::Random::Seed(3);
    Kestravel::GPG::LocalGamesClient::FixedToday = "2027-01-03";
    Played w;
    GamesServicesOverlay& overlay = *w.parts.overlay;
    const auto* m = w.parts.menus;
    std::vector<int> games;
    // Pages as a player opens them from the statistics, checked against the statistics
    const auto checkPages = [&] {
        ASSERT_TRUE(w.Tap(m->_statsMenu, BUTTONS::SHOW_ACHIEVEMENTS));
        ASSERT_TRUE(w.host.RunUntil([&] { return overlay.IsOpen(); }, 60 * 3)) << "signed in and shown";

        EXPECT_EQ(overlay.page(), GamesServicesOverlay::PAGE::ACHIEVEMENTS);
        EXPECT_TRUE(overlay._achievementsPage->activeSelf());
        EXPECT_FALSE(overlay._leaderboardPage->activeSelf());
        for (int a = 0; a < Brascotto::ScoreReporter::TOTAL_ACHIEVEMENTS; ++a) {
            const auto achievement = static_cast<Brascotto::ScoreReporter::ACHIEVEMENTS>(a);
            const int max = Brascotto::ScoreReporter::AchievementMax(achievement);
            const int expected = std::min(S::PizzasSlicedGood, max);
            const auto& row = overlay._achievementRows[static_cast<std::size_t>(a)];
            EXPECT_EQ(row.progress->text(), std::to_string(expected) + " / " + std::to_string(max));
            EXPECT_EQ(row.progressShadow->text(), row.progress->text());
            EXPECT_NEAR(row.fill->localScale().x, static_cast<float>(expected) / static_cast<float>(max), 1e-5f);
            EXPECT_EQ(row.unlocked->activeSelf(), expected >= max);
            EXPECT_EQ(row.name->_text.front()->text(),
                      Texts::Get(overlay.AchievementTitles[static_cast<std::size_t>(a)]));
        }
        MenuTaps::TapAt(w.host, {640, 360});
        ASSERT_FALSE(overlay.IsOpen());
        w.host.Run(2);
        ASSERT_TRUE(w.Tap(m->_statsMenu, BUTTONS::SHOW_LEADERBOARDS));
        ASSERT_TRUE(w.host.RunUntil([&] { return overlay.IsOpen(); }, 60));
        EXPECT_EQ(overlay.page(), GamesServicesOverlay::PAGE::LEADERBOARDS);
        EXPECT_TRUE(overlay._leaderboardPage->activeSelf());
        EXPECT_FALSE(overlay._achievementsPage->activeSelf());
        EXPECT_EQ(overlay._bestScore->text(), std::to_string(S::HighScore));
        for (int i = 0; i < GamesServicesOverlay::SCORE_ROWS; ++i) {
            const auto& row = overlay._scoreRows[static_cast<std::size_t>(i)];
            const bool shown = i < static_cast<int>(games.size());
            EXPECT_EQ(row.row->activeSelf(), shown) << i;
            if (!shown) continue;
            EXPECT_EQ(row.place->text(), std::to_string(i + 1) + ".");
            EXPECT_EQ(row.score->text(), std::to_string(games[static_cast<std::size_t>(i)]));
            EXPECT_EQ(row.date->text(), "2027-01-03");
        }
        EXPECT_EQ(overlay._noScores->activeSelf(), games.empty());
        MenuTaps::TapAt(w.host, {640, 360});
        ASSERT_FALSE(overlay.IsOpen());
        w.host.Run(2);
    };
    // a game from the main menu (the first one from the program's start) and out to the statistics
    const auto playOneGame = [&](bool first) {
        if (first) {
            w.StartGame();
        } else {
            ASSERT_TRUE(w.Tap(m->_mainMenu, BUTTONS::START));
            ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_GAME));
        }
        for (int i = 0; i < 60 * 35; ++i) w.Step();
        w.LoseTheGame();
        ASSERT_GT(S::SessionScore, 0);
        games.push_back(S::SessionScore);
        ASSERT_TRUE(w.Tap(m->_gameOverMenu, BUTTONS::MAIN_MENU));
        ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_MAIN_MENU));
        w.host.Run(2);
        ASSERT_TRUE(w.Tap(m->_mainMenu, BUTTONS::STATS));
        ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_STATS_MENU));
        w.host.Run(2);
    };
    // a first game played signed out: nothing reached the service, yet the
    // sign-in that opening the pages asks for catches it up with the statistics
    playOneGame(true);
    ASSERT_GT(S::PizzasSlicedGood, 0);
    checkPages();
    // a second game, signed in: its score joins the board, the best first
    MenuTaps::Back(w.host);
    ASSERT_TRUE(w.UntilState(Main::STATE::SHOWING_MAIN_MENU)) << w.parts.main->stateName();
    w.host.Run(2);
    playOneGame(false);
    std::sort(games.begin(), games.end(), std::greater<>());
    games.erase(std::unique(games.begin(), games.end()), games.end());
    checkPages();
    Kestravel::GPG::LocalGamesClient::FixedToday.clear();
}

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Files.h"
#include "platform/Handheld.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "rules/DifficultyManager.h"
#include "rules/GameProbe.h"
#include "rules/GameRules.h"
#include "rules/Lives.h"
#include "rules/SpeechBubble.h"
#include "scene/GameSceneFixture.h"
#include "sound/SoundManager.h"
#include "spawning/PizzaSpawner.h"

using namespace GameSceneTest;
using Brascotto::GameProbe;
using Brascotto::PartList;
using S = Brascotto::PersistentStats;
using Kestravel::Language::Texts;

TEST(Game, LevelZeroAsksForTheFixedWavesThenRandomOnes) {
    GameSceneFixture w;
    GameProbe probe(*w.game);
    w.UntilPlaying();
    const PartList::CONFIGURATION cuts[] = {PartList::TWO_HALVES, PartList::FOUR_QUARTS, PartList::EIGHT_SLICES,
                                            PartList::TWO_HALVES, PartList::FOUR_QUARTS, PartList::EIGHT_SLICES};
    const int pizzas[] = {1, 1, 1, 2, 2, 1};
    ASSERT_EQ(probe.waves().size(), 10u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(probe.waves()[i].Config, cuts[i]) << "wave " << i;
        EXPECT_EQ(probe.counts()[i], pizzas[i]) << "wave " << i;
    }
    // the random waves of level 0 draw their sizes from the first difficulty entry
    for (int i = 6; i < 10; ++i) {
        const int c = probe.waves()[i].Config;
        ASSERT_GE(c, 0);
        ASSERT_LT(c, 9);
        const auto& easy = w.game->_difficultyManager->DifficultySet.front();
        EXPECT_GE(probe.counts()[i], easy.MinPizzas[c]);
        EXPECT_LE(probe.counts()[i], easy.MaxPizzas[c]);
    }
}

// One whole game, played through the mouse: a dropped pizza, a right one, a
// wrong one, then pizzas let fall until the game is over.
TEST(Game, AScriptedGameFromRestartToGameOver) {
    GameSceneFixture w;
    int gameOvers = 0;
    w.game->OnGameOver.Add([&] { ++gameOvers; });
    w.UntilPlaying();
    ASSERT_EQ(w.game->lives(), Brascotto::GameRules{}.lives);

    // wave 0 asks for two halves; the first pizza falls uncut
    Pizza* first = w.NextPizza();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->lives() == Brascotto::GameRules{}.lives - 1; }, 60 * 5));
    EXPECT_EQ(S::SessionPizzasDropped, 1);
    EXPECT_EQ(Engine::Audio::PlayCount("drop"), 1);
    EXPECT_EQ(w.game->waveIndex(), 0) << "a drop does not count toward the wave";

    // the replacement is cut once: right
    Pizza* second = w.NextPizza();
    ASSERT_NE(second, nullptr);
    w.UntilHigh(*second);
    w.Cut(*second->Parts[0]);
    ASSERT_TRUE(w.host.RunUntil([&] { return S::SessionPizzasSlicedGood == 1; }, 30));
    EXPECT_EQ(Engine::Audio::PlayCount("right"), 1);
    EXPECT_EQ(S::Multiplier, 2);
    EXPECT_EQ(S::SessionScore, 5);
    EXPECT_EQ(w.game->waveIndex(), 1) << "the wave is complete";
    EXPECT_EQ(w.game->currentWave()->Config, PartList::FOUR_QUARTS);

    // wave 1 asks for four quarters: whole, half, then a quarter makes slices: wrong
    Pizza* third = w.NextPizza();
    ASSERT_NE(third, nullptr);
    w.UntilHigh(*third);
    w.Cut(*third->Parts[0]);
    ASSERT_EQ(third->Halves, 2);
    PizzaPart* half = third->Parts[0]->Parts[0];
    w.CutAwayFrom(*half, *third->Parts[0]->Parts[1], 1.6f);
    ASSERT_EQ(third->Quarters, 2);
    PizzaPart* quarter = half->Parts[0];
    const int livesBefore = w.game->lives();
    w.CutAwayFrom(*quarter, *half->Parts[1], 1.0f);
    ASSERT_TRUE(w.host.RunUntil([&] { return S::SessionPizzasSlicedBad == 1; }, 30));
    EXPECT_EQ(w.game->lives(), livesBefore - 1);
    EXPECT_EQ(Engine::Audio::PlayCount("wrong"), 1);
    EXPECT_EQ(S::Multiplier, 1);

    // the rest fall: game over once, statistics saved by the flow
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->state() == Game::STATE::GAME_OVER; }, 60 * 30));
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(w.game->lives(), 0);
    w.host.Run(2);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Engine::Files::ReadAll(S::FilePath(), bytes));
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[4], 1) << "one good pizza in the file";
    EXPECT_EQ(bytes[8], 1) << "one bad pizza in the file";
    // the game-over menu's restart starts the next game
    using Brascotto::Main;
    ASSERT_TRUE(MenuTaps::UntilState(w.host, *w.parts.main, Main::STATE::SHOWING_GAME_OVER_MENU, 60 * 6));
    w.host.Run(2);
    ASSERT_TRUE(MenuTaps::Tap(w.host, w.parts,
                              MenuTaps::Button(w.parts.menus->_gameOverMenu, Kestravel::UI::Menu::BUTTONS::RESTART)));
    EXPECT_TRUE(w.host.RunUntil([&] { return w.game->state() == Game::STATE::IDLE; }, 60 * 10));
}

// A lost life knocks the phone once; with the sound switched off it stays still.
TEST(Game, ALostLifeVibratesOnceUnlessTheSoundIsOff) {
    GameSceneFixture w;
    w.UntilPlaying();
    Kestravel::Core::SoundManager::SetSound(true);
    Engine::Handheld::ResetCount();
    ASSERT_NE(w.NextPizza(), nullptr);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->lives() == 2; }, 60 * 5));
    EXPECT_EQ(Engine::Handheld::vibrations(), 1);
    Kestravel::Core::SoundManager::SetSound(false);
    ASSERT_NE(w.NextPizza(), nullptr);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->lives() == 1; }, 60 * 5));
    EXPECT_EQ(Engine::Handheld::vibrations(), 1) << "no vibration with the sound off";
    Kestravel::Core::SoundManager::SetSound(true);
}

// The flow reads a short statistics file at start and changes nothing; the
// game-over save then keeps its bytes aside before writing the new file.
TEST(Game, AShortStatisticsFileIsKeptAsideByTheFirstGameOver) {
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    Engine::Log::SetQuiet(true);
    GameSceneFixture w;
    GameProbe probe(*w.game);
    const std::vector<std::uint8_t> old{1, 2, 3, 4, 5};
    ASSERT_TRUE(Engine::Files::MakeFolder(Engine::Application::dataPath()));
    ASSERT_TRUE(Engine::Files::WriteAtomic(S::FilePath(), old));
    w.UntilPlaying();
    probe.SetLives(1);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->state() == Game::STATE::GAME_OVER; }, 60 * 10));
    w.host.Run(2);
    Engine::Log::SetSink(nullptr);
    Engine::Log::SetQuiet(false);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Engine::Files::ReadAll(S::FilePath() + ".corrupt", bytes));
    EXPECT_EQ(bytes, old);
    ASSERT_TRUE(Engine::Files::ReadAll(S::FilePath(), bytes));
    EXPECT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[12], 1) << "the dropped pizza is in the new file";
    int keptLines = 0;
    for (const auto& l : lines) keptLines += l.find("stats.bin.corrupt") != std::string::npos;
    EXPECT_EQ(keptLines, 1);
}

// Totals at the top of their range stay there: a wrapped count would be
// saved as a negative one.
TEST(Game, LifetimeCountsAtTheirMaximumStayThereThroughAGame) {
    GameSceneFixture w;
    GameProbe probe(*w.game);
    w.UntilPlaying();
    S::PizzasSpawned = INT32_MAX;
    S::PizzasDropped = INT32_MAX;
    probe.SetLives(1);
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->state() == Game::STATE::GAME_OVER; }, 60 * 10));
    w.host.Run(2);
    EXPECT_EQ(S::SessionPizzasDropped, 1);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Engine::Files::ReadAll(S::FilePath(), bytes));
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[3], 0x7f) << "PizzasSpawned saved as INT32_MAX";
    EXPECT_EQ(bytes[15], 0x7f) << "PizzasDropped saved as INT32_MAX";
}

TEST(Game, ExtraLivesComeEvery50000PointsButNeverAboveThree) {
    GameSceneFixture w;
    GameProbe probe(*w.game);
    w.UntilPlaying();
    const int full = Brascotto::GameRules{}.lives;
    const int every = Brascotto::GameRules{}.extraLifeScore;
    probe.SetLives(full - 1);
    S::SessionScore = every;
    w.host.Frame();
    EXPECT_EQ(w.game->lives(), full);
    EXPECT_EQ(probe.nextLifeScore(), 2 * every);
    // a threshold passed at full lives is used up
    S::SessionScore = 2 * every;
    w.host.Frame();
    EXPECT_EQ(w.game->lives(), full);
    EXPECT_EQ(probe.nextLifeScore(), 3 * every);
    probe.SetLives(full - 2);
    w.host.Frame();
    EXPECT_EQ(w.game->lives(), full - 2) << "the life was not kept for later";
    // one threshold a frame
    S::SessionScore = 5 * every + every / 5;
    w.host.Frame();
    w.host.Frame();
    EXPECT_EQ(w.game->lives(), full);
}

TEST(Game, SlowMotionRunsSevenRealSecondsAtHalfSpeedWithItsCountdown) {
    GameSceneFixture w;
    w.UntilPlaying();
    w.game->SlowMo();
    w.host.Frame();
    EXPECT_TRUE(w.game->slowMoOn());
    EXPECT_FLOAT_EQ(Engine::Time::Scale(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::FixedStep(), 0.01f);
    EXPECT_FLOAT_EQ(Engine::Time::MaximumStep(), 0.05f);
    ASSERT_NE(w.game->_slowMoTimer, nullptr);
    EXPECT_EQ(w.game->_slowMoTimer->text(), "07:00");

    w.host.Run(30);
    const std::regex format("0[0-6]:[0-9][0-9]");
    EXPECT_TRUE(std::regex_match(w.game->_slowMoTimer->text(), format)) << w.game->_slowMoTimer->text();
    EXPECT_EQ(w.game->_slowMoTimer->text().substr(0, 3), "06:") << "half a second of real time has passed";

    // seven seconds of real time in all, though level time ran half as fast
    const float start = Engine::Time::UnscaledTime() - 31 / 60.0f;
    ASSERT_TRUE(w.host.RunUntil([&] { return !w.game->slowMoOn(); }, 60 * 8));
    EXPECT_NEAR(Engine::Time::UnscaledTime() - start, 7.0f, 0.05f);
    EXPECT_FLOAT_EQ(Engine::Time::Scale(), 1.0f);
    EXPECT_EQ(w.game->_slowMoTimer->text(), "");
}

// The deadline is level time plus 3.5 s in floats; at most level times that
// sum rounds, so the remaining time read back in the same frame is a hair
// under 7 s. A bonus cut in any frame must still show the full countdown.
TEST(Game, SlowMotionReadsSevenSecondsInTheFrameItStartsWhateverTheLevelTime) {
    GameSceneFixture w;
    GameProbe probe(*w.game);
    w.UntilPlaying();
    // enough lives that the pizzas falling meanwhile cannot end the game
    probe.SetLives(1000);
    int wrong = 0;
    // a start every fourth frame, through several seconds of level time
    for (int start = 0; start < 200; ++start) {
        w.game->SlowMo();
        w.host.Frame();
        ASSERT_TRUE(w.game->slowMoOn());
        if (w.game->_slowMoTimer->text() != "07:00" && ++wrong <= 3)
            ADD_FAILURE() << w.game->_slowMoTimer->text() << " at level time " << Engine::Time::LevelTime();
        w.host.Run(3);
    }
    EXPECT_EQ(wrong, 0) << "starts that did not read 07:00, of 200";
}

TEST(Game, AnEmptyDifficultyTableIsRefusedAndWavesUseOnePizza) {
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    Engine::Log::SetQuiet(true);
    GameSceneFixture w;
    GameProbe probe(*w.game);
    w.game->_difficultyManager->DifficultySet.clear();
    w.UntilPlaying();
    Engine::Log::SetSink(nullptr);
    Engine::Log::SetQuiet(false);
    bool reported = false;
    for (const auto& l : lines) reported |= l.find("difficulty table") != std::string::npos;
    EXPECT_TRUE(reported);
    for (int i = 6; i < 10; ++i) EXPECT_EQ(probe.counts()[i], 1);
}

// Stop and ReStart from each state a game can be in, asked for by hand (the
// stand-in flow never stops a game). A stop clears the game away; a restart
// of a game under way goes straight to the get-ready message.
TEST(Game, StopAndRestartLeaveEveryStateOfAGameAsTheyShould) {
    enum class From { MESSAGES, PLAY, GAME_OVER };
    struct Case {
        const char* name;
        From from;
        bool stop;  // else a restart
        Game::STATE to;
    };
    const Case cases[] = {
        {"stop during the messages", From::MESSAGES, true, Game::STATE::READY},
        {"stop in play", From::PLAY, true, Game::STATE::READY},
        {"stop after game over", From::GAME_OVER, true, Game::STATE::READY},
        {"restart in play", From::PLAY, false, Game::STATE::SHOWING_INTRO_MESSAGE},
        {"restart after game over", From::GAME_OVER, false, Game::STATE::SHOWING_INTRO_MESSAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneFixture w;
        GameProbe probe(*w.game);
        const Brascotto::SpeechBubble& bubble = *w.parts.screen.speechBubble;
        if (c.from == From::MESSAGES) {
            w.StartGame();
            ASSERT_TRUE(w.Until(Game::STATE::SHOWING_INTRO_MESSAGE));
        } else {
            w.UntilPlaying();
            ASSERT_NE(w.NextPizza(), nullptr);
            if (c.from == From::GAME_OVER) {
                probe.SetLives(0);
                ASSERT_TRUE(w.Until(Game::STATE::GAME_OVER, 1));
            }
        }
        if (c.stop)
            w.game->Stop();
        else
            w.game->ReStart();
        w.host.Frame();
        EXPECT_EQ(w.game->state(), c.to);

        for (int i = 0; i < w.parts.pizzaSpawner->_poolSize; ++i)
            EXPECT_EQ(w.parts.pizzaSpawner->ActiveAt(i), nullptr) << "pizza " << i << " went back to the pool";
        EXPECT_FALSE(bubble._bubble->enabled()) << "no small or pizza bubble";
        EXPECT_FALSE(bubble._smallText->gameObject().activeInHierarchy());
        if (c.stop) {
            EXPECT_FALSE(bubble._textBubble->enabled());
            EXPECT_FALSE(bubble._bigText->gameObject().activeInHierarchy());
        } else {
            EXPECT_TRUE(bubble._textBubble->enabled());
            EXPECT_EQ(bubble._bigText->_text.front()->text(), Texts::Get(Texts::TEXTS::GET_READY));
            EXPECT_EQ(w.game->lives(), Brascotto::GameRules{}.lives);
        }

        // a stopped session starts its next game as the first one, with the intro message
        if (c.stop) {
            w.game->ReStart();
            w.host.Frame();
            EXPECT_EQ(w.game->state(), Game::STATE::SHOWING_INTRO_MESSAGE);
            EXPECT_EQ(bubble._bigText->_text.front()->text(), Texts::Get(Texts::TEXTS::INTRO_MESSAGE_1));
        }
    }
}

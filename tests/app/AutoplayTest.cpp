#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/MenuPlayer.h"
#include "app/Summary.h"
#include "flow/Main.h"
#include "platform/Binary.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "scene/GameSceneFixture.h"

using namespace GameSceneTest;
using S = Brascotto::PersistentStats;

// The built-in player through the real input path, a fixed seed: it finishes
// waves, and the summary says what the statistics say.
TEST(Autoplay, FinishesWavesAndItsSummaryAgreesWithTheStatistics) {
    Engine::Random::Seed(11);
    GameSceneFixture w;
    w.StartGame();
    Brascotto::Autoplayer player(*w.game, *w.parts.worldCamera, w.parts.bonusSpawner, w.scene.physics().gravity);
    constexpr int Frames = 60 * 90;
    for (int i = 0; i < Frames; ++i) {
        player.Drive(w.host.feed());
        w.host.Frame();
    }
    const auto j = nlohmann::json::parse(
        Brascotto::SummaryLine(w.host.frames(), Frames / 60.0, w.parts.main, w.game, player.strokes()));
    EXPECT_EQ(j["frames"], w.host.frames());
    EXPECT_EQ(j["games"], 1);
    EXPECT_EQ(j["state"], "SHOWING_GAME");
    EXPECT_GE(j["waves"].get<int>(), 10) << "level 0 done within a minute and a half";
    EXPECT_GE(j["level"].get<int>(), 1);
    EXPECT_EQ(j["good"], S::PizzasSlicedGood);
    EXPECT_EQ(j["bad"], S::PizzasSlicedBad);
    EXPECT_EQ(j["dropped"], S::PizzasDropped);
    EXPECT_EQ(j["score"], S::SessionScore);
    EXPECT_EQ(j["lives"], w.game->lives());
    // most pizzas are cut right
    EXPECT_GT(S::PizzasSlicedGood, 4 * (S::PizzasSlicedBad + S::PizzasDropped));
    // every split was counted: two pieces per split
    EXPECT_EQ(j["halves"].get<int>() % 2, 0);

    // the file the statistics are saved to holds the same numbers
    S::Save();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Engine::Files::ReadAll(S::FilePath(), bytes));
    Engine::BinaryReader r(bytes);
    std::int32_t v[8];
    for (auto& x : v) r.ReadInt32(x);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(v[0], j["spawned"].get<int>());
    EXPECT_EQ(v[1], j["good"].get<int>());
    EXPECT_EQ(v[2], j["bad"].get<int>());
    EXPECT_EQ(v[3], j["dropped"].get<int>());
    EXPECT_EQ(v[4], j["halves"].get<int>());
    EXPECT_EQ(v[5], j["quarters"].get<int>());
    EXPECT_EQ(v[6], j["slices"].get<int>());
}

// On a touch platform the slicer and the menus read fingers only: the built-in
// player taps into the game and strokes with a finger, through the feed, and
// never holds the mouse.
TEST(Autoplay, StrokesWithAFingerOnATouchPlatform) {
    // the platform is the process's: later tests get the desktop back even when this one fails
    struct DesktopAfter {
        ~DesktopAfter() { Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost); }
    } desktopAfter;
    Engine::Random::Seed(11);
    GameSceneFixture w(1280, 720, Engine::RuntimePlatform::Android);
    Brascotto::MenuPlayer menus(*w.parts.main, *w.parts.menus, *w.parts.uiCamera);
    Brascotto::Autoplayer player(*w.game, *w.parts.worldCamera, w.parts.bonusSpawner, w.scene.physics().gravity);
    int touched = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        if (!menus.Drive(w.host.feed())) player.Drive(w.host.feed());
        w.host.Frame();
        ASSERT_FALSE(Engine::Input::GetMouseButton(0)) << "frame " << i;
        if (Engine::Input::touchCount() > 0) {
            ++touched;
            EXPECT_EQ(Engine::Input::GetTouch(0).fingerId, 0) << "the finger the first slicer follows";
        }
    }
    EXPECT_EQ(w.parts.main->state(), Brascotto::Main::STATE::SHOWING_GAME) << w.parts.main->stateName();
    EXPECT_GT(player.strokes(), 0);
    EXPECT_GT(touched, 0);
    EXPECT_GT(S::Halves, 0) << "the strokes split pizzas";
    EXPECT_GT(S::PizzasSlicedGood, 0);
    EXPECT_EQ(S::PizzasDropped, 0);
}

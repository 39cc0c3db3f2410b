// The built-in player's taps on the menus, in the real scene: from a first
// start to a game, and from a game over to the next game, with the mouse on
// the desktop and a finger on a phone.
#include <gtest/gtest.h>

#include "app/MenuPlayer.h"
#include "flow/Main.h"
#include "localization/Texts.h"
#include "platform/Application.h"
#include "rules/GameProbe.h"
#include "scene/GameSceneFixture.h"

namespace {

using Brascotto::Main;
using GameSceneTest::GameSceneFixture;

struct Case {
    const char* name;
    Engine::RuntimePlatform platform;
    const char* language;
    Kestravel::Language::Texts::LANGUAGE chosen;
};

class MenuPlayerTest : public ::testing::TestWithParam<Case> {};

TEST_P(MenuPlayerTest, TapsFromTheFirstStartIntoAGameAndRestartsAfterEachGameOver) {
    const Case& c = GetParam();
    Engine::Application::SetSystemLanguage(c.language);
    GameSceneFixture w;
    Engine::Application::SetPlatform(c.platform);
    Brascotto::MenuPlayer player(*w.parts.main, *w.parts.menus, *w.parts.uiCamera);
    auto step = [&] {
        player.Drive(w.host.feed());
        w.host.Frame();
    };
    auto until = [&](Main::STATE state, int frames) {
        for (int i = 0; i < frames && w.parts.main->state() != state; ++i) step();
        return w.parts.main->state() == state;
    };

    ASSERT_TRUE(until(Main::STATE::SHOWING_GAME, 60 * 15)) << w.parts.main->stateName();
    EXPECT_EQ(Kestravel::Language::Texts::CurrentLanguage(), c.chosen) << "the language the menu offers";
    EXPECT_FALSE(Kestravel::Language::Texts::LanguageNeverSet());
    EXPECT_EQ(w.parts.main->gamesStarted(), 1);

    // the game ends; the player waits out the holds and taps Restart
    ASSERT_TRUE(w.Until(Brascotto::Game::STATE::IDLE));
    Brascotto::GameProbe(*w.game).SetLives(0);
    ASSERT_TRUE(until(Main::STATE::SHOWING_GAME_OVER_MENU, 60 * 10));
    ASSERT_TRUE(until(Main::STATE::SHOWING_GAME, 60 * 5)) << w.parts.main->stateName();
    EXPECT_EQ(w.parts.main->gamesStarted(), 2);
    EXPECT_EQ(player.taps(), 3) << "language, Start, Restart";
    Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
    Engine::Application::SetSystemLanguage("");
}

INSTANTIATE_TEST_SUITE_P(MenuPlayer, MenuPlayerTest,
                         ::testing::Values(Case{"desktop_german", Engine::RuntimePlatform::DesktopHost, "de",
                                                Kestravel::Language::Texts::LANGUAGE::GERMAN},
                                           Case{"phone_english", Engine::RuntimePlatform::Android, "en",
                                                Kestravel::Language::Texts::LANGUAGE::ENGLISH}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

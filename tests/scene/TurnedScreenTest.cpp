// The game on a phone that is turned: the note that turning it gives a bigger
// view, once a game and only upright, and the screens fitted again at the new
// shape with the game going on as it was.
#include <gtest/gtest.h>

#include <string>

#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "rules/GameProbe.h"
#include "rules/PersistentStats.h"
#include "scene/GameSceneFixture.h"
#include "scene/playing/TurnHint.h"
#include "screen/FitToView.h"

namespace {

using Brascotto::Main;
using Brascotto::TurnHint;
using HINT = TurnHint::STATE;
using Kestravel::UI::Menu::BUTTONS;

struct Phone : GameSceneTest::GameSceneFixture {
    Phone(int w, int h, Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android)
        : GameSceneFixture(w, h, platform) {}
    // through the first start's menus with a finger (the mouse on the desktop) into play
    void Play() {
        if (Engine::Application::platform() == Engine::RuntimePlatform::DesktopHost) return UntilPlaying();
        const Main& main = *parts.main;
        ASSERT_TRUE(MenuTaps::UntilState(host, main, Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU));
        ASSERT_TRUE(Tap(MenuTaps::Button(parts.menus->_languageMenu, Brascotto::LanguageMenu::ENGLISH)));
        ASSERT_TRUE(MenuTaps::UntilState(host, main, Main::STATE::SHOWING_MAIN_MENU, 60));
        ASSERT_TRUE(Tap(MenuTaps::Button(parts.menus->_mainMenu, BUTTONS::START)));
        ASSERT_TRUE(MenuTaps::UntilState(host, main, Main::STATE::SHOWING_GAME, 60));
        host.Run(2);
    }
    TurnHint& hint() { return *parts.screen.turnHint; }
    bool noteShows() { return hint()._note->activeInHierarchy(); }
    // the frames a finger's tap takes on a button
    bool Tap(const Kestravel::UI::Touch* button) {
        host.Run(2);
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        const Engine::Vector2 at = MenuTaps::PixelOf(*parts.uiCamera, *button);
        host.Stroke(0, {at, at, at, at});
        host.Run(4 + MenuTaps::SettleFrames);
        return true;
    }
};

}  // namespace

TEST(TurnedScreen, UprightOnAPhoneTheNoteToTurnItShowsOnceAGameAndGoesByItself) {
    struct Case {
        const char* what;
        int width, height;
        Engine::RuntimePlatform platform;
        bool shows;
    };
    for (const Case& c : {Case{"a phone held upright", 390, 844, Engine::RuntimePlatform::Android, true},
                          Case{"a phone on its side", 844, 390, Engine::RuntimePlatform::Android, false},
                          Case{"an upright desktop window", 720, 1280, Engine::RuntimePlatform::DesktopHost, false}}) {
        SCOPED_TRACE(c.what);
        Phone s(c.width, c.height, c.platform);
        EXPECT_FALSE(s.noteShows());
        s.Play();
        if (!c.shows) {
            s.host.Run(60);
            EXPECT_FALSE(s.noteShows());
            // never shown in this game, not even briefly
            EXPECT_EQ(s.hint().state(), HINT::WAITING);
            continue;
        }
        EXPECT_TRUE(s.noteShows());
        // it takes no taps: nothing to hit on it
        EXPECT_EQ(s.hint()._note->GetComponentInChildren<Engine::BoxCollider>(), nullptr);
        // gone by itself after a few seconds, and not back in this game
        EXPECT_TRUE(s.host.RunUntil([&] { return !s.noteShows(); }, static_cast<int>(60 * (s.hint().Seconds + 1))));
        s.host.Run(60 * 3);
        EXPECT_FALSE(s.noteShows());
        // the next game shows it again
        Brascotto::GameProbe(*s.game).SetLives(1);
        ASSERT_TRUE(MenuTaps::UntilState(s.host, *s.parts.main, Main::STATE::SHOWING_GAME_OVER_MENU, 60 * 30));
        ASSERT_TRUE(s.Tap(MenuTaps::Button(s.parts.menus->_gameOverMenu, BUTTONS::RESTART)));
        EXPECT_TRUE(s.host.RunUntil([&] { return s.noteShows(); }, 60 * 3));
        // turned on its side while it shows: gone at once
        Engine::Screen::SetResolution(c.height, c.width);
        s.host.Run(2);
        EXPECT_FALSE(s.noteShows());
    }
    Engine::Screen::SetResolution(1280, 720);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
}

// A pause menu turned with the phone takes the arrangement of the new shape,
// inside the view, and the game resumes where it was.
TEST(TurnedScreen, APauseMenuTurnedWithThePhoneFitsTheNewShapeAndTheGameGoesOn) {
    Phone s(390, 844);
    s.Play();
    ASSERT_TRUE(s.Until(Brascotto::Game::STATE::IDLE));
    const auto* menus = s.parts.menus;
    ASSERT_TRUE(s.Tap(MenuTaps::Button(menus->_inGameMenu, BUTTONS::PAUSE)));
    ASSERT_TRUE(MenuTaps::UntilState(s.host, *s.parts.main, Main::STATE::SHOWING_PAUSE_MENU, 10));
    const auto* fit = menus->_pauseMenu->_ui->GetComponent<Kestravel::UI::FitToView>();
    ASSERT_NE(fit, nullptr);
    const int upright = fit->arrangement();
    const int score = Brascotto::PersistentStats::SessionScore;
    for (auto [w, h] : {std::pair{844, 390}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::SetResolution(w, h);
        s.host.Run(2);
        EXPECT_EQ(fit->arrangement() == upright, w < h);
        // every button of the menu inside the view and under the finger where it is drawn
        for (const auto* b : menus->_pauseMenu->_buttons) {
            const Engine::Vector2 at = MenuTaps::PixelOf(*s.parts.uiCamera, *b);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, w);
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, h);
        }
        EXPECT_EQ(s.parts.main->state(), Main::STATE::SHOWING_PAUSE_MENU);
    }
    ASSERT_TRUE(s.Tap(MenuTaps::Button(menus->_pauseMenu, BUTTONS::BACK)));
    EXPECT_TRUE(MenuTaps::UntilState(s.host, *s.parts.main, Main::STATE::SHOWING_GAME, 10));
    EXPECT_EQ(Brascotto::PersistentStats::SessionScore, score);
    Engine::Screen::SetResolution(1280, 720);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
}

// Every shadowed text on the screens a player goes through shows its own
// text's words: a shadow is a text's child named "Shadow", drawn with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_services/GamesServicesOverlay.h"
#include "menus/BUTTONS.h"
#include "platform/TempFolder.h"
#include "platform/TextMesh.h"
#include "rules/GameProbe.h"
#include "rules/ScoreManager.h"
#include "support/ProgramRun.h"

namespace {

using Brascotto::Main;
using Kestravel::UI::Menu::BUTTONS;
using STATE = Main::STATE;

// Both switches count: a text whose own component is off, or whose object or a parent of it is
// inactive, is not drawn, so the texts of hidden menus drop out here.
bool Drawn(const Engine::TextMesh& t) { return t.enabled() && t.gameObject().activeInHierarchy(); }

// the shadowed texts drawn under the objects, each with the words its shadow shows when they differ
std::vector<std::string> ShadowsShowingOtherWords(const std::vector<Engine::GameObject*>& roots, int& checked) {
    std::vector<std::string> wrong;
    for (Engine::GameObject* root : roots) {
        if (!root) continue;
        std::vector<Engine::TextMesh*> texts;
        root->GetComponentsInChildren<Engine::TextMesh>(texts);
        for (const Engine::TextMesh* text : texts) {
            const Engine::Transform& t = text->transform();
            // Only direct children are looked at, so a shadow is always compared with the text
            // right above it.
            for (int i = 0; i < t.childCount(); ++i) {
                const Engine::GameObject& child = t.GetChild(i)->gameObject();
                const auto* shadow = child.GetComponent<Engine::TextMesh>();
                // The null test on the shadow stands before Drawn(*shadow), which dereferences it.
                if (child.name() != "Shadow" || !shadow || !Drawn(*text) || !Drawn(*shadow)) continue;
                // Counted before the words are compared, so differing pairs count too; the
                // caller's number is added to, never reset.
                ++checked;
                if (shadow->text() != text->text())
                    wrong.push_back(text->gameObject().name() + " \"" + text->text() + "\" over \"" + shadow->text() +
                                    "\"");
            }
        }
    }
    return wrong;
}

TEST(Shadows, EveryShadowedTextShowsItsOwnWordsOnEveryScreen) {
    // Declared before the program, so it is destroyed after it and the folder outlasts its user.
    PlatformTest::TempFolder data{"shadows"};
    ProgramRun::Program p(data.path().string(), 4, false);
    ProgramRun::ScriptedPlay play(p);
    Brascotto::MenuManager& m = *p.parts.menus;
    // One list serves all four screens, as whatever is hidden at the time is filtered out by
    // Drawn.
    const std::vector<Engine::GameObject*> roots{&m._mainMenu->gameObject(),        &m._pauseMenu->gameObject(),
                                                 &m._gameOverMenu->gameObject(),    &m._statsMenu->gameObject(),
                                                 &m._inGameMenu->gameObject(),      &m._languageMenu->gameObject(),
                                                 &m._exitConfirmMenu->gameObject(), m._logo,
                                                 &p.parts.score->gameObject(),      &p.parts.overlay->gameObject()};
    int checked = 0;
    const auto expectAllRight = [&](const char* screen) {
        play.Run(40);
        // Comparing with an empty list, rather than asking for its size, makes a failure print the
        // differing pairs; EXPECT lets the later screens still be checked.
        EXPECT_EQ(ShadowsShowingOtherWords(roots, checked), std::vector<std::string>{}) << screen;
    };
    // The steps between screens are ASSERTs because each starts from the screen the one before
    // reached.
    ASSERT_TRUE(play.StartGame());
    ASSERT_TRUE(play.RunUntil([&] { return p.parts.game->state() == Brascotto::Game::STATE::IDLE; }, 60 * 6));
    expectAllRight("play");
    // a game that ends on ten points, one life from its end
    Brascotto::PersistentStats::SessionScore = 10;
    Brascotto::GameProbe(*p.parts.game).SetLives(1);
    ASSERT_TRUE(play.UntilState(STATE::SHOWING_GAME_OVER_MENU, 60 * 30));
    expectAllRight("game over");
    EXPECT_EQ(m._gameOverMenu->_highScore->text(), "10");
    ASSERT_TRUE(play.Tap(MenuTaps::Button(m._gameOverMenu, BUTTONS::MAIN_MENU)));
    ASSERT_TRUE(play.UntilState(STATE::SHOWING_MAIN_MENU, 30));
    expectAllRight("main menu");
    ASSERT_TRUE(play.Tap(MenuTaps::Button(m._mainMenu, BUTTONS::STATS)));
    ASSERT_TRUE(play.UntilState(STATE::SHOWING_STATS_MENU, 30));
    expectAllRight("statistics");
    // Without this the test would pass when no shadow is found at all, since every list would then
    // be empty; 21 pairs over the four screens are the fewest that pass.
    EXPECT_GT(checked, 20) << "shadowed texts seen in all";
}

}  // namespace

// Brascotto::GameOverMenu: the result of the game just ended.
//
// Show(true) fills the score and the session's pizzas, halves, quarters and
// slices (each into a text and its shadow) at the moment it is asked, and
// tells a new high score by comparing with the stored high score. The main
// flow asks before it saves the statistics (the save raises the stored high
// score), so the comparison sees the best score of earlier games. Hiding
// hides the buttons too; they come back only through ShowButtons(true).
#pragma once

#include "menus/MenuBase.h"

namespace Engine {
class TextMesh;
}

namespace Brascotto {

class GameOverMenu : public Kestravel::UI::Menu::MenuBase {
public:
    // scene; any may be null
    // shown when the session beat the stored high score
    Engine::GameObject* _newHighScore = nullptr;
    // the session's score
    Engine::TextMesh* _highScore = nullptr;
    // shown when it did not
    Engine::GameObject* _scoreBackground = nullptr;
    Engine::TextMesh* _pizzas = nullptr;
    Engine::TextMesh* _pizzasShadow = nullptr;
    Engine::TextMesh* _halfs = nullptr;
    Engine::TextMesh* _halfsShadow = nullptr;
    Engine::TextMesh* _quarts = nullptr;
    Engine::TextMesh* _quartsShadow = nullptr;
    Engine::TextMesh* _slices = nullptr;
    Engine::TextMesh* _slicesShadow = nullptr;

    // requests
    void Show(bool show) override;

protected:
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;
};

}  // namespace Brascotto

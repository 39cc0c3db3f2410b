// Brascotto::GameOverMenu: the result of the game just ended.
//
// Show(true) fills the score and the session's pizzas, halves, quarters and
// slices (each into a text and its shadow) at the moment it is asked, and
// tells a new high score by comparing with the stored high score. The main
// flow asks before it saves the statistics (the save raises the stored high
// score), so the comparison sees the best score of earlier games. Hiding
// hides the buttons too; they come back only through ShowButtons(true).
//
// Shown, it also writes the best score so far (the stored one or this game's,
// whichever is higher) beside the score, hides the chef's speech bubble (the
// board stands in front of it), and counts the score up from 0 over
// CountUpSeconds of unscaled time, which the flow's holds before the buttons
// outlast.
#pragma once

#include "menus/MenuBase.h"

namespace Engine {
class TextMesh;
}

namespace Brascotto {

class SpeechBubble;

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
    // the score's shadow, the best score so far with its shadow, and the bubble the board hides
    Engine::TextMesh* _highScoreShadow = nullptr;
    Engine::TextMesh* _bestScore = nullptr;
    Engine::TextMesh* _bestScoreShadow = nullptr;
    SpeechBubble* _speechBubble = nullptr;
    float CountUpSeconds = 2.2f;

    // the score shown now, while it counts up
    int shownScore() const { return _shownScore; }

    // requests
    void Show(bool show) override;

protected:
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;

private:
    void ShowScore(int score);
    float _countTime = 0;
    int _shownScore = 0;
    int _finalScore = 0;
};

}  // namespace Brascotto

/*
 * Fills the result board from the session statistics when shown, then counts the score up frame by
 * frame. Show resets the counter and fixes the target, MenuShowingUpdate advances the time, and
 * ShowScore writes a number only when it changes.
 */
#include "menus/GameOverMenu.h"

#include <algorithm>

#include "menus/StatsMenu.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "rules/PersistentStats.h"
#include "rules/SpeechBubble.h"

namespace Brascotto {

void GameOverMenu::Show(bool show) {
    if (show) {
        _finalScore = PersistentStats::SessionScore;
        _countTime = 0;
        // No real count starts at -1, so ShowScore(0) writes even if 0 was the last score shown.
        _shownScore = -1;
        ShowScore(0);
        StatsMenu::Write(_bestScore, _bestScoreShadow,
                         std::max(PersistentStats::HighScore, PersistentStats::SessionScore));
        if (_speechBubble) _speechBubble->ShowSmallBubbleText(false, SpeechBubble::TEXTS::NONE);
        // a score equal to the best so far is no new high score
        const bool beaten = PersistentStats::HighScore < PersistentStats::SessionScore;
        if (_scoreBackground) _scoreBackground->SetActive(!beaten);
        if (_newHighScore) _newHighScore->SetActive(beaten);
        StatsMenu::Write(_pizzas, _pizzasShadow, PersistentStats::SessionPizzasSlicedGood);
        StatsMenu::Write(_halfs, _halfsShadow, PersistentStats::SessionHalves);
        StatsMenu::Write(_quarts, _quartsShadow, PersistentStats::SessionQuarters);
        StatsMenu::Write(_slices, _slicesShadow, PersistentStats::SessionSlices);
    } else {
        ShowButtons(false);
    }
    MenuBase::Show(show);
}

bool GameOverMenu::MenuInitializingUpdate() { return true; }

void GameOverMenu::ShowScore(int score) {
    if (score == _shownScore) return;
    _shownScore = score;
    StatsMenu::Write(_highScore, _highScoreShadow, score);
}

void GameOverMenu::MenuShowingUpdate() {
    if (_shownScore == _finalScore) return;
    _countTime += Engine::Time::UnscaledDelta();
    // A CountUpSeconds of 0 or less skips the division and shows the full score at the first
    // update.
    const float t = CountUpSeconds > 0 ? std::min(_countTime / CountUpSeconds, 1.0f) : 1.0f;
    // fast at first, settling on the score
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    // For a score of 200 at half time, eased is 0.875 and 175 is shown. The end uses _finalScore
    // itself, so float rounding cannot leave it short.
    ShowScore(t >= 1 ? _finalScore : static_cast<int>(static_cast<float>(_finalScore) * eased));
}

}  // namespace Brascotto

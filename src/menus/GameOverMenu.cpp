/*
 * Fills the game-over screen from the session's statistics before passing the call on to
 * MenuBase::Show; hiding calls ShowButtons(false) first.
 */
#include "menus/GameOverMenu.h"

#include "menus/StatsMenu.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "rules/PersistentStats.h"

namespace Brascotto {

void GameOverMenu::Show(bool show) {
    if (show) {
        StatsMenu::Write(_highScore, nullptr, PersistentStats::SessionScore);
        // a score equal to the best so far is no new high score
        const bool beaten = PersistentStats::HighScore < PersistentStats::SessionScore;
        // Exactly one of the two is active: with a best of 40, a session of 40 keeps the plain
        // background and 41 shows the new high score. HighScore must still hold the old best here.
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

void GameOverMenu::MenuShowingUpdate() {}

}  // namespace Brascotto

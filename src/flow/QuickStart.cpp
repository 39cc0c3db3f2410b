/*
 * Runs a three-state loop, one step per Update, that keeps games following one another without
 * menus. The game-over event only raises a flag; the PLAYING step consumes it, so pausing, saving
 * and the later restart happen in the frame step and not inside the event. Nothing advances while
 * no game is assigned.
 */
#include "flow/QuickStart.h"

#include "platform/Time.h"
#include "rules/Game.h"
#include "rules/PersistentStats.h"
#include "slicing/GameSlicer.h"

namespace Brascotto {

const char* QuickStart::stateName() const {
    switch (_state) {
    case STATE::LIMBO: return "LIMBO";
    case STATE::PLAYING: return "SHOWING_GAME";
    case STATE::GAME_OVER: return "SHOWING_GAME_OVER";
    }
    return "LIMBO";
}

void QuickStart::Start() {
    if (_game) _gameOverListener = _game->OnGameOver.Add([this] { _gameOver = true; });
}

void QuickStart::OnDestroy() {
    if (_game && _gameOverListener) _game->OnGameOver.Remove(_gameOverListener);
    _gameOverListener = 0;
}

void QuickStart::PauseSlicers(bool paused) {
    for (Slicer* s : _slicers)
        if (s) s->Paused = paused;
}

void QuickStart::Update() {
    if (!_game) return;
    switch (_state) {
    case STATE::LIMBO:
        Engine::Time::SetTargetFrameRate(60);
        PersistentStats::Load();
        _game->Go();
        _game->ReStart();
        ++_games;
        _state = STATE::PLAYING;
        break;

    case STATE::PLAYING:
        if (!_gameOver) break;
        // Cleared here because a flag left set would end the next game at its first PLAYING step.
        _gameOver = false;
        PauseSlicers(true);
        Game::ResetTimeScale();
        PersistentStats::Save();
        // With the default delay of 4, a game over at level time 10 restarts at the first step at
        // or after 14.
        _timeToRestart = Engine::Time::LevelTime() + RestartDelay;
        _state = STATE::GAME_OVER;
        break;

    case STATE::GAME_OVER:
        if (Engine::Time::LevelTime() < _timeToRestart) break;
        PauseSlicers(false);
        _game->ReStart();
        ++_games;
        _state = STATE::PLAYING;
        break;
    }
}

}  // namespace Brascotto

// Brascotto::QuickStart: plays game after game until the menus take over.
//
// It does what the main flow will do around a game, without any menu: at its
// first step it loads the statistics file and starts the game session; when
// a game is over it pauses the slicers, puts the time scale back, saves the
// statistics and, a few seconds later, starts the next game.
#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Brascotto {

class Game;
class Slicer;

class QuickStart : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, PLAYING = 1, GAME_OVER = 2 };

    // scene
    Game* _game = nullptr;
    std::array<Slicer*, 2> _slicers{};
    // seconds of level time between a game over and the next game
    float RestartDelay = 4;

    // games started since the program began
    int games() const { return _games; }
    STATE state() const { return _state; }
    // the main flow's name for what is on the screen
    const char* stateName() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PauseSlicers(bool paused);

    STATE _state = STATE::LIMBO;
    bool _gameOver = false;
    float _timeToRestart = 0;
    int _games = 0;
    Engine::ListenerId _gameOverListener = 0;
};

}  // namespace Brascotto

// Brascotto::TurnHint: once per game, on a phone held upright, a small note
// that turning the phone gives a bigger view. It takes no taps and hides by
// itself after a few seconds.
//
// The world keeps its designed width at every shape, so upright the pizzas
// show at about half their landscape size; the game stays playable, and the
// note tells the player how to see it larger.
#pragma once

#include "platform/Component.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Brascotto {

class Game;

class TurnHint : public Engine::Component {
public:
    // WAITING: for a game on a narrow view; SHOWING: the note is up; SHOWN: done for this game
    enum class STATE : int { WAITING = 0, SHOWING = 1, SHOWN = 2 };

    // scene: the session whose games are counted; without it nothing shows
    Game* _game = nullptr;
    // scene: the camera whose view's shape decides
    Engine::Camera* _camera = nullptr;
    // scene: the note, hidden at rest
    Engine::GameObject* _note = nullptr;
    // scene: seconds of real time the note stays up
    float Seconds = 4;
    // scene: width over height below which the view counts as upright
    float NarrowAspect = 1;

private:
    STATE _state = STATE::WAITING;
    float _hideAt = 0;

public:
    // queries
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    bool Playing() const;
    bool Narrow() const;
};

}  // namespace Brascotto

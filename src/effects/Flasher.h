// Flasher: makes a sprite fully opaque and fades it out.
//
// Flash() asks for a flash; the next step reads the sprite's colour, sets its
// alpha to 1, and every step after that lowers the alpha by 2 per second of
// scaled time until it reaches 0. So a flash fades in 0.5 s, runs at half
// speed in slow motion and stands still while the game is paused. A Flash()
// during a fade stays set and starts a new flash after this one ends. Without
// a sprite a flash request is taken and nothing is shown.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class SpriteRenderer;
}

class Flasher : public Engine::Component {
public:
    enum class STATE : int { IDLE = 0, FADING = 1 };

private:
    STATE _state = STATE::IDLE;
    bool _flash = false;

public:
    // scene: the sprite whose alpha is animated; may be null
    Engine::SpriteRenderer* _renderer = nullptr;

private:
    // the colour being applied; alpha in [0, 1]
    Engine::Color _col;
    // alpha units per second of scaled time
    static constexpr float _speed = 2;

public:
    // requests
    void Flash() { _flash = true; }

    // queries
    STATE state() const { return _state; }
    bool flashPending() const { return _flash; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void Apply();
};

/*
 * Announces each new wave with a picture that pops up, holds, then flies to the matching example
 * in the speech bubble. The game's event only raises a flag; the next Update turns it into an
 * announcement and steps through the states by time. ChangeState restarts the clock for each
 * state, and Place derives position, scale and glow afresh from that clock, so a new wave can
 * restart the sequence at any point.
 */
#include "scene/playing/WaveBanner.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "rules/CutExample.h"
#include "rules/Game.h"
#include "rules/SpeechBubble.h"

namespace Brascotto {
namespace {

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// up past full size and back: 0 at 0, 1.12 at 0.7, 1 at 1
float Pop(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Both halves meet at 1.12, where the easing is flat, so the turn has no jerk. At t = 0.85 the
    // second half is midway: 1.12 - 0.12 * 0.5 = 1.06.
    return t < 0.7f ? 1.12f * SmoothStep(t / 0.7f) : 1.12f - 0.12f * SmoothStep((t - 0.7f) / 0.3f);
}

}  // namespace

void WaveBanner::Start() {
    // Recorded before Place first writes the scale; later factors multiply this value and so never
    // compound.
    _restScale = transform().localScale();
    if (_glow) _glowAlpha = _glow->color.a;
    if (_game) _listener = _game->OnWaveStarted.Add([this] { _waveStarted = true; });
    ChangeState(STATE::HIDDEN);
}

void WaveBanner::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (_game && _listener) _game->OnWaveStarted.Remove(_listener);
    _listener = 0;
}

void WaveBanner::Update() {
    if (_waveStarted) {
        _waveStarted = false;
        Announce();
    }
    if (_state == STATE::HIDDEN) return;
    // a game that stops or ends takes the banner with it
    if (_game && _game->state() != Game::STATE::IDLE) {
        ChangeState(STATE::HIDDEN);
        return;
    }
    // Stands still while the time scale is zero, but otherwise runs in real time, so slowed or
    // hastened play doesn't change the banner's length.
    if (Engine::Time::Scale() > 0) _time += Engine::Time::UnscaledDelta();
    switch (_state) {
        case STATE::HIDDEN:
            break;
        case STATE::POPPING:
            if (_time >= PopSeconds) ChangeState(STATE::HOLDING);
            break;
        case STATE::HOLDING:
            if (_time >= HoldSeconds) ChangeState(STATE::FLYING);
            break;
        case STATE::FLYING:
            if (_time >= FlySeconds) ChangeState(STATE::HIDDEN);
            break;
    }
    if (_state != STATE::HIDDEN) Place();
}

void WaveBanner::Announce() {
    const PartList* wave = _game ? _game->currentWave() : nullptr;
    // Config indexes Pictures below, so a value out of range ends the announcement here.
    if (!wave || wave->Config < 0 || wave->Config >= PartList::TOTAL) return;
    _config = wave->Config;
    ++_announced;
    if (_picture) _picture->sprite = Pictures[static_cast<std::size_t>(_config)];
    if (_count) {
        const int i = _game->wantedThisWave() - FirstCount;
        const bool shown = i >= 0 && i < static_cast<int>(Counts.size());
        // Has to be set before ChangeState, which reads it to decide whether the count's object
        // becomes active. A number without a picture in Counts shows the banner without a count.
        _count->SetEnabled(shown);
        if (shown) _count->sprite = Counts[static_cast<std::size_t>(i)];
    }
    ChangeState(STATE::POPPING);
}

void WaveBanner::ChangeState(STATE state) {
    _state = state;
    _time = 0;
    const bool shown = state != STATE::HIDDEN;
    if (_picture) _picture->gameObject().SetActive(shown);
    if (_count) _count->gameObject().SetActive(shown && _count->enabled());
    if (shown) Place();
}

Engine::Vector3 WaveBanner::Middle() const {
    const Engine::Vector3 here = transform().position();
    if (!_camera) return here;
    const float depth = here.z - _camera->transform().position().z;
    Engine::Vector3 p = _camera->ViewportToWorldPoint({ViewPoint.x, ViewPoint.y, depth});
    p.z = here.z;
    return p;
}

bool WaveBanner::Target(Engine::Vector3& position, float& scale) const {
    if (!_bubble || !_picture || !_picture->sprite) return false;
    for (const CutExample* example : _bubble->_examples) {
        if (!example || example->Config != _config) continue;
        const auto* sprite = example->gameObject().GetComponent<Engine::SpriteRenderer>();
        if (!sprite || !sprite->sprite) return false;
        position = example->transform().position();
        const float wide = sprite->sprite->worldSize().x * example->transform().lossyScale().x;
        // The factor is relative to the rest scale, which Place multiplies back in. With an
        // example 1.5 units wide, a sprite 6 wide and a rest scale of 0.5, it is 1.5 / 3 = 0.5.
        scale = wide / (_picture->sprite->worldSize().x * _restScale.x);
        return true;
    }
    return false;
}

void WaveBanner::Place() {
    Engine::Vector3 position = Middle();
    float scale = 1;
    float glow = 1;
    switch (_state) {
        case STATE::HIDDEN:
            return;
        case STATE::POPPING:
            scale = Pop(_time / std::max(PopSeconds, 1e-3f));
            break;
        case STATE::HOLDING:
            break;
        case STATE::FLYING: {
            Engine::Vector3 to;
            float end = 1;
            // Looked up again on every step, so the flight follows a bubble that moves. With no
            // matching example the banner shrinks to nothing where it stands.
            if (Target(to, end)) {
                const float t = SmoothStep(_time / std::max(FlySeconds, 1e-3f));
                position = position + (to - position) * t;
                scale = 1 + (end - 1) * t;
                glow = 1 - t;
            } else {
                scale = 1 - SmoothStep(_time / std::max(FlySeconds, 1e-3f));
            }
            break;
        }
    }
    if (_glow) _glow->color.a = _glowAlpha * glow;
    transform().SetPosition(position);
    transform().SetLocalScale({_restScale.x * scale, _restScale.y * scale, _restScale.z});
}

}  // namespace Brascotto

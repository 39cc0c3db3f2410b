/*
 * Start records where each sprite stands, and Update places it relative to that record, so the
 * bobbing can't drift. The sprites list must be filled before Start and not grow afterwards,
 * because both lists share an index.
 */
#include "tools/RenderBenchAnimator.h"

#include <cmath>
#include <cstdio>

#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Brascotto {

void RenderBenchAnimator::Start() {
    _home.clear();
    for (Engine::Transform* t : sprites) _home.push_back(t->position());
    // longer than any label's text, so changing them allocates nothing
    _text.reserve(32);
}

void RenderBenchAnimator::Update() {
    const float dt = Engine::Time::Delta(), now = Engine::Time::LevelTime();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Engine::Transform* t = sprites[i];
        t->Rotate(Engine::Vector3(0, 0, 1), SpriteDegreesPerSecond * dt);
        t->SetPosition(_home[i] + Engine::Vector3(0, BobUnits * std::sin(now * 2 + static_cast<float>(i)), 0));
    }
    for (Engine::Transform* t : meshes) t->Rotate(Engine::Vector3(1, 1, 0), MeshDegreesPerSecond * dt);
    ++_frame;
    // With 200 labels, frame 1 changes labels 1, 11, ... 191, so each label changes once in ten
    // frames.
    for (std::size_t i = static_cast<std::size_t>(_frame % 10); i < labels.size(); i += 10) {
        char score[32];
        std::snprintf(score, sizeof score, "Score %d", (_frame * 7 + static_cast<int>(i) * 131) % 100000);
        _text.assign(score);
        labels[i]->SetText(_text);
    }
}

}  // namespace Brascotto

// SlashEffectManager: the streak sprite laid along a cut for a moment.
//
// Slash only records a request (the last one in a frame wins); the manager's
// next per-frame step places the streak at the centre, one unit nearer the
// viewer, turned about z to the cut's direction less 45 degrees (the streak
// picture is drawn along its diagonal), and shows it for TimeVisible seconds of
// unscaled time, so it lasts the same in slow motion and while paused. The
// renderer is the first one on the manager's own object.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Stash;
class Renderer;
}  // namespace Engine

class SlashEffectManager : public Engine::Component {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum STATE { LIMBO = 0, IDLE = 1, VISIBLE = 2 };

    // tuning
    // seconds the streak stays after each slash
    float TimeVisible = 0.5f;

private:
    // the pending request, shared by all instances
    static inline bool _set = false;
    static inline Engine::Vector3 _start{0, 0, 0};
    static inline Engine::Vector3 _end{0, 0, 0};
    static inline Engine::Vector3 _center{0, 0, 0};

    // streak
    // taken from the own object at the first frame; may be null
    Engine::Renderer* _renderer = nullptr;
    // unscaled time at which the streak hides
    float _timeToHide = 0;
    STATE _state = LIMBO;

    // the streak is drawn along its picture's diagonal
    static constexpr float SPRITE_ANGLE = 45;
    // how far the streak sits in front of the cut
    static constexpr float DEPTH_OFFSET = 1;

public:
    // front door
    // Records a slash; the next frame's step shows it. A later call before then replaces it.
    static void Slash(const Engine::Vector3& center, const Engine::Vector3& start, const Engine::Vector3& end);

    // queries
    STATE state() const { return _state; }
    static bool pending() { return _set; }

protected:
    // lifecycle
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    void Relocate();
};

// WorldBounds: publishes the bottom, left and right lines beyond which thrown
// objects count as off the screen, and moves the left and right lines to 5
// world units outside the visible edges at their own depth: at start, and
// again whenever the screen changes shape, so that nothing counts as off while
// it is still in view on a screen wider than the first.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Transform.h"

namespace Engine {
class Stash;
}

class WorldBounds : public Engine::Component {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    // published markers; null until a WorldBounds starts, and again after it is destroyed
    static inline Engine::Transform* Bottom = nullptr;
    static inline Engine::Transform* Left = nullptr;
    static inline Engine::Transform* Right = nullptr;

    // scene: the camera of the play field; without it the markers stay where the scene put them
    Engine::Camera* _worldCamera = nullptr;
    // scene: the marker objects; an unset one is skipped
    Engine::Transform* _bottom = nullptr;
    Engine::Transform* _left = nullptr;
    Engine::Transform* _right = nullptr;

protected:
    // lifecycle
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps of Start
    // moves marker to the visible edge through screen pixel x, plus offset, at the marker's depth
    void PlaceSide(Engine::Transform& marker, float screenX, float offset) const;
    void PlaceSides();
    // the screen the sides were placed for
    int _placedWidth = 0;
    int _placedHeight = 0;
};

// Kestravel::UI::AlignToCamera: moves a container so that an anchor sprite sits
// at a chosen point of a camera's view, flush with the chosen edge, at the
// container's own depth.
//
// The target point is given as fractions of the view (0 = left / bottom edge,
// 1 = right / top edge). LEFT pulls the point half the anchor's on-screen width
// inside the left edge, RIGHT inside the right edge, TOP and BOTTOM the same
// with its height; CENTER leaves it, and NONE also leaves the container's own
// coordinate on that axis. It aligns at start, in its first step, in its next
// step after AlignManager::CameraChanged (the same frame when it steps after
// the manager, the next one otherwise), and every step when Continuous.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Kestravel::UI {

class AlignToCamera : public Engine::Component {
public:
    enum class ALIGN_HORIZONTAL : int { LEFT = 0, RIGHT = 1, CENTER = 2, NONE = 3 };
    enum class ALIGN_VERTICAL : int { TOP = 0, BOTTOM = 1, CENTER = 2, NONE = 3 };
    // the world axis along which the camera looks
    enum class DEPTH_AXIS : int { X = 0, Y = 1, Z = 2 };

    // scene: the camera to align to; without it nothing moves
    Engine::Camera* AlignCamera = nullptr;

    // scene: the object that is moved; without it nothing moves
    Engine::Transform* _container = nullptr;

private:
    // the view point of the last alignment: x, y fractions of the view from its
    // left and bottom edges, z the distance from the camera; (0, 0, 0) before the first
    Engine::Vector3 _viewPortPos{0, 0, 0};

public:
    // scene: the target point as fractions of the view
    float ScreenXPercentage = 0;
    float ScreenYPercentage = 0;
    // scene: which edge the anchor is made flush with
    ALIGN_HORIZONTAL HorizontalAlignment = ALIGN_HORIZONTAL::CENTER;
    ALIGN_VERTICAL VerticalAlignment = ALIGN_VERTICAL::CENTER;
    // scene: the sprite whose on-screen size decides the edge offsets; required
    Engine::SpriteRenderer* AlignmentAnchor = nullptr;
    // scene: align every frame
    bool Continuous = false;
    // scene: the camera's viewing axis in the world
    DEPTH_AXIS DepthAxis = DEPTH_AXIS::Z;

private:
    // set by the CameraChanged handler, cleared by the next step's alignment
    bool _reAlign = false;
    // subscription to AlignManager::CameraChanged; 0 while not subscribed
    Engine::ListenerId _cameraListener = 0;
    // the missing-anchor line is written once per component
    bool _reportedNoAnchor = false;

public:
    // operations
    // Aligns once; nothing without a camera or a container, and nothing (one
    // log line) without an anchor.
    void Align();

    // queries
    const Engine::Vector3& viewPortPos() const { return _viewPortPos; }
    bool reAlignPending() const { return _reAlign; }

protected:
    // lifecycle
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // event handlers
    void CameraChangedHandler() { _reAlign = true; }
};

}  // namespace Kestravel::UI

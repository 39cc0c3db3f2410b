// Drives the demo scene: spins its meshes, draws a line under a mouse drag
// (or finger stroke on a phone), bursts particles where the stroke ends,
// beeps on each press and says on the log what happened, for people and for
// the window tests:
//   "demo: language L, platform P, data folder F" (at start)
//   "demo: sound started" / "demo: sound finished after S s"
//   "demo: drag: line drawn with N points (mouse|finger)"
// The back key quits.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class AudioSource;
class Camera;
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Brascotto {

class DemoController : public Engine::Component {
public:
    // set in the scene
    Engine::Camera* view = nullptr;
    Engine::LineRenderer* line = nullptr;
    Engine::ParticleSystem* burst = nullptr;
    Engine::AudioSource* beep = nullptr;
    Engine::Transform* cube = nullptr;
    Engine::Transform* disc = nullptr;
    // distance from the camera to the plane strokes are drawn on
    float planeDistance = 30;

    int strokes() const { return _strokes; }

protected:
    void Start() override;
    void Update() override;

private:
    void Spin();
    void BeginStroke(const Engine::Vector2& screen, bool finger);
    void ExtendStroke(const Engine::Vector2& screen);
    void EndStroke();
    void WatchSound();
    Engine::Vector3 OnPlane(const Engine::Vector2& screen) const;

    static constexpr int MaxPoints = 256;
    // world units a stroke must move before it gets a new point
    static constexpr float MinStep = 0.15f;
    static constexpr float CubeDegreesPerSecond = 40;
    static constexpr float DiscDegreesPerSecond = 25;

    bool _stroking = false;
    bool _finger = false;
    int _strokes = 0;
    bool _soundPlaying = false;
    float _soundStartedAt = 0;
};

}  // namespace Brascotto

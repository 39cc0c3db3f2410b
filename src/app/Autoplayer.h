// The built-in player: a test tool and a demo.
//
// Each frame it looks at the wave's asked-for cut and the pizzas in the air,
// picks the most urgent piece that still has to be cut, and plays a stroke
// across it through the real input path: it writes the mouse, or on a touch
// platform the first finger, into the host's input feed exactly as the device
// would, and the game's slicer does the rest. It never calls game code to cut
// anything.
#pragma once

#include <array>

#include "platform/Input.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
}

namespace Brascotto {

class BonusItemSpawner;
class Game;
class PizzaPart;

class Autoplayer {
public:
    Autoplayer(const Game& game, const Engine::Camera& camera, const BonusItemSpawner* bonus, Engine::Vector3 gravity);

    // once per frame, before the host commits the frame's input
    void Drive(Engine::InputFeed& feed);

    // strokes started so far
    int strokes() const { return _strokes; }

    // the middle of what a piece shows, in the world: the centre of its sectors' boxes
    static Engine::Vector3 Middle(const PizzaPart& part);

private:
    // frames one stroke takes; the slicer samples once a frame
    static constexpr int StrokeFrames = 9;
    // frames with the button up between strokes, so each stroke starts a new trail
    static constexpr int RestFrames = 2;
    // the finger the first slicer follows on a touch platform
    static constexpr int FingerId = 0;

    struct Target {
        Engine::Vector3 position;
        Engine::Vector3 velocity;
        float reach;
    };

    bool Plan();
    bool PlanPizza();
    bool PlanBonus();
    // a stroke across target, turned to keep clear of every other piece in the air
    bool Aim(const Target& target, const PizzaPart* piece);
    Engine::Vector3 Predict(const Target& t, float seconds) const;
    // how much lower than at the design aspect the view's bottom edge lies on the play plane
    float BottomLift() const;
    Engine::Vector2 Pixel(const Engine::Vector3& world) const;
    // puts the finger or the button down at the stroke's next point, or moves it there
    void Press(Engine::InputFeed& feed) const;
    void Release(Engine::InputFeed& feed) const;

    const Game& _game;
    const Engine::Camera& _camera;
    const BonusItemSpawner* _bonus;
    Engine::Vector3 _gravity;
    // strokes are finger touches: the slicer reads touches and ignores the mouse
    bool _touch;

    std::array<Engine::Vector2, StrokeFrames> _points{};
    // next point of the stroke being played; StrokeFrames when none is
    int _next = StrokeFrames;
    int _rest = 0;
    int _strokes = 0;
};

}  // namespace Brascotto

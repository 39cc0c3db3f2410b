// Brascotto::PizzaSlice: one of a pizza's eight sectors.
//
// It carries the sector's collider and renderer, takes the slice calls its
// trigger hands on, and turns the latest into Sliced and a cut vector for the
// piece that currently holds it. After every cut (or when its piece tells it
// to) the collider is off for a cool-down of 0.4 s of real time. It has no
// frame call of its own: the pizza steps it through ManualUpdate, before the
// pieces, so a cut seen here is acted on by its piece in the same frame.
#pragma once

#include <optional>

#include "pizza/BorderChecker.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Material.h"
#include "platform/Math.h"

namespace Engine {
class Collider;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Brascotto {

class SliceTrigger;

class PizzaSlice : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, READY = 1, IDLE = 2, COOLDOWN = 3 };

    // cut report, read by the holding piece
    // from the step that registers a cut until the piece takes it (or the cool-down ends)
    bool Sliced = false;
    // set once the border test reports the sector outside; cleared only by a reset
    bool OffTheMap = false;
    // near-plane ends of the segment that cut, older then newer, so start -> end follows the finger
    Engine::Vector3 NearStart{0, 0, 0};
    Engine::Vector3 NearEnd{0, 0, 0};
    // the segment's run in x and y; z is always 0
    Engine::Vector3 SliceForce{0, 0, 0};

private:
    // seconds of real time the collider stays off after a cut
    static constexpr float _cooldownTime = 0.4f;

public:
    // scene
    // on the sector's edge toward sector i + 1 (A) and toward sector i - 1 (B)
    Engine::Transform* _cornerA = nullptr;
    Engine::Transform* _cornerB = nullptr;
    // their offsets from the sector's origin give the pushes that part new pieces
    Engine::Transform* _left = nullptr;
    Engine::Transform* _right = nullptr;
    // may be null: such a sector is never cut
    SliceTrigger* _trigger = nullptr;
    // may be null: the collider steps are skipped
    Engine::Collider* _collider = nullptr;
    // its object is the one SetCollisionLayer moves
    Engine::MeshRenderer* _renderer = nullptr;

private:
    // cut state
    // level time at which COOLDOWN ends
    float _timeToActivate = 0;
    // requests
    bool _go = false;
    bool _coolDown = false;
    bool _slice = false;
    // near points of the latest slice call; the far points are not kept
    Engine::Vector3 _nearStart{0, 0, 0};
    Engine::Vector3 _nearEnd{0, 0, 0};
    // made by Initialize when absent
    std::optional<BorderChecker> _borderChecker;
    STATE _state = STATE::LIMBO;
    // our listener on the trigger's OnSlice; 0 while not subscribed
    Engine::ListenerId _sliceListener = 0;

public:
    // operations
    // Once, from the pizza's Initialize: subscribes to the trigger, makes the border checker.
    void Initialize();
    // Sets _go; the pizza starts all eight sectors this way at launch.
    void Go();
    // Back to READY, switched on, at the origin of its parent, flags cleared (not in LIMBO).
    void ResetSlice();
    // The trigger's OnSlice handler: remembers the near points; the far points are not used.
    void Slice(const Engine::Vector3& nearStart, const Engine::Vector3& nearEnd, const Engine::Vector3& farStart,
               const Engine::Vector3& farEnd);
    // Sets _coolDown and clears Sliced; the holding piece does this to all its sectors when it splits.
    void CoolDown();
    // The per-frame step, called by the pizza.
    void ManualUpdate();
    // the world offset of the "Left" / "Right" marker from the sector's origin; zero without a marker
    Engine::Vector3 GetLeft() const;
    Engine::Vector3 GetRight() const;
    // whether the registered cut passed nearer corner A than corner B (ties: B)
    bool SliceIsNearA() const;
    // puts the material on the renderer as its shared material
    void SetMaterial(const Engine::MaterialPtr& material);
    // puts the renderer's object on the layer
    void SetCollisionLayer(int newLayer);
    // Authoring: fill the markers from the children named "Left"/"Right" and "A"/"B".
    void SetLeftRight();
    void SetAB();

    // queries
    STATE state() const { return _state; }
    float timeToActivate() const { return _timeToActivate; }
    const BorderChecker* borderChecker() const { return _borderChecker ? &*_borderChecker : nullptr; }

protected:
    // lifecycle
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    void Init();
    void SetColliderOn(bool on);
};

}  // namespace Brascotto

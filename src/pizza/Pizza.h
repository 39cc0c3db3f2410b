// Brascotto::Pizza: one thrown pizza, made of fifteen pieces and eight sectors.
//
// It lives in the pizza spawner's pool. Once launched it steps its sectors
// and then its pieces every frame and keeps the count of its current halves,
// quarters and slices for the game session's judging. Judged, it winds down
// one of two ways: rightly cut, its pieces linger and switch off while the
// sectors stay in view, slide together into the box, and the box shows with
// a bump and adds one box to the pile; wrongly cut, its pieces flash the bad
// material and vanish. A pizza whose every sector has left the screen is dead.
#pragma once

#include <vector>

#include "pizza/PizzaPart.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "spawning/SpawnObject.h"

class Bumper;

namespace Engine {
class Renderer;
class Transform;
}  // namespace Engine

namespace Brascotto {

class PizzaSlice;

class Pizza : public SpawnObject {
public:
    enum class STATE : int {
        LIMBO = 0,
        READY = 1,
        IDLE = 2,
        DEAD = 3,
        DEACTIVATING = 4,
        SLICES_SNAPPING_BACK = 5,
        BOXING_UP = 6,
        DEACTIVATED = 7,
    };

    // scene
    // all fifteen pieces; entry 0 is the whole
    std::vector<PizzaPart*> Parts;

private:
    int _totalParts = 0;

public:
    // scene: bumps the box; may be null
    Bumper* _bumper = nullptr;
    // scene: the eight sectors
    std::vector<PizzaSlice*> _slices;

private:
    int _totalSlices = 0;

public:
    // scene: one is drawn for each launch; with none the sectors keep the material they show
    std::vector<Engine::MaterialPtr> _pizzaMaterials;
    // scene: entry i is the split flash of _pizzaMaterials[i]; a kind without one keeps the parts' own
    std::vector<Engine::MaterialPtr> _slicedMaterials;
    // scene: off except while boxing
    Engine::Renderer* _pizzaBoxRenderer = nullptr;
    // scene: where the sectors gather when the pizza is boxed
    Engine::Transform* _pizzaBox = nullptr;

    // the current piece counts, read by the judging
    int Halves = 0;
    int Quarters = 0;
    int Slices = 0;

private:
    // requests
    bool _go = false;
    bool _deactivate = false;
    bool _blinkBad = false;
    // level time after which BOXING_UP ends
    float _timeToDeactivate = 0;
    // progress of the snap-back, 0..1
    float _snapTime = 0;
    // where the box is put, inside the box limits
    Engine::Vector3 _snapPos{0, 0, 0};
    // pieces switched off since the judging
    int _deactivatedParts = 0;
    STATE _state = STATE::LIMBO;

    // seconds the box shows and bumps
    static constexpr float BoxingTime = 0.3f;
    // the snap-back covers its way in 1 / SnapSpeed seconds of level time
    static constexpr float SnapSpeed = 2;
    // a sector nearer than this to the box's origin has arrived
    static constexpr float SnapReached = 0.1f;
    // the box stays within +-BoxLimitX, +-BoxLimitY in world units
    static constexpr float BoxLimitX = 16;
    static constexpr float BoxLimitY = 8;

public:
    // pool hooks
    // Once: subscribes to the pieces, puts pieces and sector renderers on the layer (not in LIMBO: nothing).
    void Initialize(int newLayer) override;
    // Back to READY from any state: sectors under the whole at its origin, the tree reset, counts 0.
    void ResetObject() override;
    // Sets _go: the next step launches the pieces and sectors (the spawner pushes the body).
    void Go() override;

    // judging
    // bad means wrongly cut
    void Deactivate(bool bad);
    bool IsDeactivated() const { return _state == STATE::DEACTIVATED; }
    bool IsDead() const { return _state == STATE::DEAD; }

    // queries
    STATE state() const { return _state; }
    int deactivatedParts() const { return _deactivatedParts; }
    const Engine::Vector3& snapPos() const { return _snapPos; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void UpdatePartCount();
    void ResetSlices();
    void DetachSlices();
    bool SnapSlices();
    void BootSlices();
    bool UpdateSlices();
    void UpdateParts();
    void DeactivatedHandler(PizzaPart::PART_TYPE part);
    void RandomizePizza();
    void DeactivateParts();
};

}  // namespace Brascotto

// Brascotto::PizzaPart: one piece of a pizza (the whole, a half, a quarter or a slice).
//
// The fifteen pieces form a tree: the whole's Parts are the two halves, each
// half's the two quarters, each quarter's the two slice pieces. While a piece
// is one of the pizza's current pieces it holds some of the eight sectors as
// children. When one of them is cut, the piece splits: its sectors go to its
// two sub-pieces along a sector boundary, the sub-pieces take over its motion
// and are pushed apart, and the piece itself stops (kinematic, holding
// nothing). Like the sectors it has no frame call of its own: the pizza steps
// every piece in Parts order after the sectors.
#pragma once

#include <vector>

#include "pizza/MaterialBlinker.h"
#include "pizza/PartType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "sound/SoundClip.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Brascotto {

class PizzaSlice;

class PizzaPart : public Engine::Component, public PizzaPartTypes {
public:
    enum class STATE : int { LIMBO = 0, IDLE = 1, DONE = 2, DEACTIVATING = 3, DEACTIVATED = 4 };

    // most sectors a piece holds; Slices never grows beyond it
    static constexpr int MaxSlices = 8;

    // scene
    PART_TYPE PartType = WHOLE;
    // the two sub-pieces; empty for a slice piece
    std::vector<PizzaPart*> Parts;
    // The sectors held. The whole's eight come from the scene and are never
    // replaced; any other piece is refilled when its parent splits and emptied
    // (none) when it splits itself or is reset. Capacity MaxSlices from the
    // start, so refilling never allocates.
    std::vector<PizzaSlice*> Slices;
    // may be null: a piece without a body does not move
    Engine::Rigidbody* Body = nullptr;
    // where the points for splitting this piece show; null shows them at the piece
    Engine::Transform* ScorePos = nullptr;

private:
    // tuning
    // scales the cut vector into the push both sub-pieces share
    static constexpr float _sliceFactor = 2;
    // scales each sub-piece's own direction
    static constexpr float _splitFactor = 2;

    STATE _state = STATE::LIMBO;

public:
    // scene
    // the new sub-pieces' sectors show it for 0.1 s after a split; the pizza sets its kind's at each launch
    Engine::MaterialPtr _slicedMaterial;
    // the current pieces show it when the pizza is judged wrongly cut
    Engine::MaterialPtr _slicedBadMaterial;

private:
    // the first material set after a reset (the pizza's own), to come back to after a flash; none after a reset
    Engine::MaterialPtr _oldMaterial;
    MaterialBlinker _blinker;
    // requests
    bool _go = false;
    bool _deactivate = false;
    bool _blinkBad = false;
    // seconds a judged piece stays before it switches off
    static constexpr float _lingerTime = 0.25f;
    // level time at which DEACTIVATING ends
    float _timeToDie = 0;
    // an impulse for the body when the piece starts
    bool _push = false;
    Engine::Vector3 _pushForce{0, 0, 0};

    // seconds a split flashes the sliced material
    static constexpr float SplitFlashTime = 0.1f;
    // seconds a wrongly cut piece shows the bad material (longer than it lingers)
    static constexpr float BadFlashTime = 1.0f;
    static constexpr int SplitClip = SoundClips::SPLIT;

public:
    // events
    // raised once between two resets, when the piece switches off
    Engine::Event<PART_TYPE> OnDeactivated;

    PizzaPart();

    // operations
    // Sets _go: the pizza starts its whole this way, a splitting piece its sub-pieces.
    void Go();
    // Resets the sub-pieces (recursively), then this piece: LIMBO, kinematic at rest, switched on.
    void ResetPart();
    // The per-frame step, called by the pizza.
    void ManualUpdate();
    bool IsSplit() const { return _state == STATE::DONE; }
    bool IsDeactivatingOrDeactivated() const { return _state == STATE::DEACTIVATING || _state == STATE::DEACTIVATED; }
    // Remembers the first material after a reset and puts material on every held sector.
    void SetMaterial(const Engine::MaterialPtr& material);
    void BlinkSlicedBad();
    void Deactivate();

    // queries
    STATE state() const { return _state; }
    const MaterialBlinker& blinker() const { return _blinker; }
    const Engine::MaterialPtr& oldMaterial() const { return _oldMaterial; }
    // the impulse waiting for the next start
    bool pushPending() const { return _push; }
    const Engine::Vector3& pushForce() const { return _pushForce; }

private:
    // steps
    // entering DEACTIVATED is the finish: the piece switches off and reports it
    void ChangeState(STATE state);
    bool CheckSliced();
    void Split(int rootSliceIndex, int sliceForceIndex);
    void CoolDown();
    void Push(float x, float y, float z);
    static void CopyRigidBody(const Engine::Rigidbody* source, Engine::Rigidbody* target);
};

}  // namespace Brascotto

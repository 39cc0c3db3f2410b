#include "pizza/PizzaSlice.h"

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "slicing/SliceTrigger.h"

namespace Brascotto {

void PizzaSlice::Initialize() {
    if (_state != STATE::LIMBO) return;
    if (_trigger && _sliceListener == 0) {
        _sliceListener = _trigger->OnSlice.Add([this](const Engine::Vector3& ns, const Engine::Vector3& ne,
                                                      const Engine::Vector3& fs,
                                                      const Engine::Vector3& fe) { Slice(ns, ne, fs, fe); });
    }
    if (!_borderChecker) _borderChecker.emplace();
    ChangeState(STATE::READY);
}

void PizzaSlice::Go() { _go = true; }

// Init zeroes the local pose, so the sector must already be under the parent it is to return to.
void PizzaSlice::ResetSlice() {
    if (_state == STATE::LIMBO) return;
    gameObject().SetActive(true);
    ChangeState(STATE::READY);
}

void PizzaSlice::Slice(const Engine::Vector3& nearStart, const Engine::Vector3& nearEnd, const Engine::Vector3&,
                       const Engine::Vector3&) {
    _nearStart = nearStart;
    _nearEnd = nearEnd;
    _slice = true;
}

// Sliced is cleared at once so the next holder does not see the old cut, while the collider waits
// for the sector's next IDLE step. A sector already cooling down gets no second cool-down, as the
// flag is dropped when the first ends.
void PizzaSlice::CoolDown() {
    _coolDown = true;
    Sliced = false;
}

void PizzaSlice::ManualUpdate() {
    if (_borderChecker) {
        // Below the bottom line, where the sector is drawn this frame rather than
        // its last physics pose: drawing lags up to one step behind, so a falling
        // sector judged by its physics pose would still show a sliver above the
        // bottom edge in the frame it is dropped. Above the line the physics pose
        // tells as much, for less.
        Engine::Vector3 p = transform().position();
        if (p.y < _borderChecker->bottomLine())
            p = Engine::Vector3(gameObject().scene().physics().RenderMatrix(transform())[3]);
        if (_borderChecker->CheckBorder(p.x, p.y)) OffTheMap = true;
    }

    switch (_state) {
        case STATE::READY:
            if (_go) {
                Sliced = false;
                _slice = false;
                _go = false;
                _coolDown = false;
                ChangeState(STATE::IDLE);
            }
            break;
        case STATE::IDLE:
            if (_coolDown) {
                Sliced = false;
                ChangeState(STATE::COOLDOWN);
            } else if (_slice) {
                NearStart = _nearStart;
                NearEnd = _nearEnd;
                SliceForce = Engine::Vector3(NearEnd.x - NearStart.x, NearEnd.y - NearStart.y, 0);
                Sliced = true;
                ChangeState(STATE::COOLDOWN);
            }
            break;
        case STATE::COOLDOWN:
            if (Engine::Time::LevelTime() >= _timeToActivate) {
                SetColliderOn(true);
                // slice calls that came in during the cool-down are dropped here
                Sliced = false;
                _coolDown = false;
                _slice = false;
                ChangeState(STATE::IDLE);
            }
            break;
        case STATE::LIMBO:
            break;
    }
}

Engine::Vector3 PizzaSlice::GetLeft() const {
    return _left ? _left->position() - transform().position() : Engine::Vector3(0, 0, 0);
}

Engine::Vector3 PizzaSlice::GetRight() const {
    return _right ? _right->position() - transform().position() : Engine::Vector3(0, 0, 0);
}

// Judges by the end of the cut farther from the centre, where the two corners are easier to tell
// apart. With centre (0, 0), a cut from (0.5, 0) to (3, 1) uses (3, 1); A at (3, 2) is 1 away and
// B at (3, -2) is 3 away, so the result is true. A missing corner gives false, the same as near B.
bool PizzaSlice::SliceIsNearA() const {
    if (!_cornerA || !_cornerB) return false;
    // the sector sits at its piece's origin, so this is the piece's centre
    const Engine::Vector3 p = transform().position();
    const Engine::Vector3 q = glm::distance(NearStart, p) > glm::distance(NearEnd, p) ? NearStart : NearEnd;
    return glm::distance(_cornerA->position(), q) < glm::distance(_cornerB->position(), q);
}

void PizzaSlice::SetMaterial(const Engine::MaterialPtr& material) {
    if (_renderer) _renderer->sharedMaterial = material;
}

void PizzaSlice::SetCollisionLayer(int newLayer) {
    if (_renderer) _renderer->gameObject().SetLayer(newLayer);
}

void PizzaSlice::SetLeftRight() {
    _left = transform().Find("Left");
    _right = transform().Find("Right");
}

void PizzaSlice::SetAB() {
    _cornerA = transform().Find("A");
    _cornerB = transform().Find("B");
}

// The listener captures this, so it must not outlive the sector.
void PizzaSlice::OnDestroy() {
    if (_trigger && _sliceListener != 0) _trigger->OnSlice.Remove(_sliceListener);
    _sliceListener = 0;
}

void PizzaSlice::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::READY:
            Init();
            break;
        // At a time scale of 0.5 the end is set 0.2 level seconds ahead. It is not recomputed if
        // the scale changes meanwhile.
        case STATE::COOLDOWN:
            SetColliderOn(false);
            // level time runs at the time scale, so this is 0.4 s of real time at the scale in force now
            _timeToActivate = Engine::Time::LevelTime() + _cooldownTime * Engine::Time::Scale();
            break;
        case STATE::LIMBO:
        case STATE::IDLE:
            break;
    }
}

void PizzaSlice::Init() {
    Sliced = false;
    OffTheMap = false;
    _slice = false;
    _go = false;
    _coolDown = false;
    Engine::Transform& t = transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    t.SetLocalScale({1, 1, 1});
    // A reset can arrive during a cool-down, when the collider is off.
    SetColliderOn(true);
    if (_borderChecker) _borderChecker->Reset();
}

void PizzaSlice::SetColliderOn(bool on) {
    if (_collider && _collider->enabled() != on) _collider->SetEnabled(on);
}

}  // namespace Brascotto

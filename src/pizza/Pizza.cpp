/*
 * Go and Deactivate only leave requests; Update picks them up in the state that looks at them and
 * ChangeState does the work of entering the next one. In IDLE the sectors are stepped to see
 * whether the pizza has left the screen, then the pieces are stepped and counted. After the
 * judging, the pieces' OnDeactivated events drive a counter that ends DEACTIVATING, and from there
 * a good pizza goes through the box while a bad one finishes at once. Initialize has to come
 * before ResetObject, because it acts only in LIMBO.
 */
#include "pizza/Pizza.h"

#include <algorithm>

#include "effects/Bumper.h"
#include "pizza/PizzaSlice.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "rules/BoxManager.h"

namespace Brascotto {

void Pizza::Initialize(int newLayer) {
    // A second run would subscribe again, and each piece would then count twice in
    // _deactivatedParts.
    if (_state != STATE::LIMBO) return;
    // empty entries are not counted, so the count-down after judging can end
    _totalParts = static_cast<int>(std::count_if(Parts.begin(), Parts.end(), [](auto* p) { return p; }));
    _totalSlices = static_cast<int>(std::count_if(_slices.begin(), _slices.end(), [](auto* s) { return s; }));
    for (PizzaPart* part : Parts) {
        if (!part) continue;
        part->OnDeactivated.Add([this](PizzaPart::PART_TYPE type) { DeactivatedHandler(type); });
        part->gameObject().SetLayer(newLayer);
    }
    for (PizzaSlice* slice : _slices) {
        if (!slice) continue;
        slice->Initialize();
        slice->SetCollisionLayer(newLayer);
    }
    _deactivatedParts = 0;
    ChangeState(STATE::READY);
}

void Pizza::ResetObject() {
    _deactivatedParts = 0;
    if (_pizzaBoxRenderer) _pizzaBoxRenderer->SetEnabled(false);
    ResetSlices();
    if (!Parts.empty() && Parts[0]) Parts[0]->ResetPart();
    UpdatePartCount();
    ChangeState(STATE::READY);
    // Requests left from the last flight are dropped, or the reused pizza would launch or wind
    // down unasked.
    _go = false;
    _deactivate = false;
}

void Pizza::Go() { _go = true; }

// READY does not look at this request, so one made before the launch waits until IDLE.
void Pizza::Deactivate(bool bad) {
    _deactivate = true;
    _blinkBad = bad;
}

void Pizza::Update() {
    switch (_state) {
        case STATE::READY:
            if (_go) {
                _go = false;
                ChangeState(STATE::IDLE);
            }
            break;
        case STATE::IDLE:
            // The judging is looked at before the sectors, so a pizza judged in the frame it
            // leaves the screen still winds down instead of becoming DEAD.
            if (_deactivate) {
                ChangeState(STATE::DEACTIVATING);
            } else if (UpdateSlices()) {
                // this frame the pieces are not stepped and nothing is counted
                ChangeState(STATE::DEAD);
            } else {
                UpdateParts();
                // Counting follows the stepping so that splits made in this step are already in
                // the numbers the judging reads.
                UpdatePartCount();
            }
            break;
        case STATE::DEACTIVATING:
            UpdateParts();
            // The count rises inside UpdateParts through DeactivatedHandler. With no pieces, 0 >=
            // 0 ends the wait in the first step.
            if (_deactivatedParts >= _totalParts)
                ChangeState(_blinkBad ? STATE::DEACTIVATED : STATE::SLICES_SNAPPING_BACK);
            break;
        case STATE::SLICES_SNAPPING_BACK:
            if (SnapSlices()) ChangeState(STATE::BOXING_UP);
            break;
        case STATE::BOXING_UP:
            if (Engine::Time::LevelTime() > _timeToDeactivate) {
                // The pile grows when the box has finished showing, and only on this path, so a
                // wrongly cut pizza adds nothing.
                BoxManager::AddBox();
                ChangeState(STATE::DEACTIVATED);
            }
            break;
        case STATE::LIMBO:
        case STATE::DEAD:
        case STATE::DEACTIVATED:
            break;
    }
}

void Pizza::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::IDLE:
            // The material is handed out before the whole is launched.
            RandomizePizza();
            if (!Parts.empty() && Parts[0]) Parts[0]->Go();
            BootSlices();
            break;
        case STATE::DEACTIVATING:
            DeactivateParts();
            break;
        case STATE::SLICES_SNAPPING_BACK:
            DetachSlices();
            break;
        case STATE::BOXING_UP:
            if (_pizzaBoxRenderer) _pizzaBoxRenderer->SetEnabled(true);
            if (_bumper) _bumper->Go();
            _timeToDeactivate = Engine::Time::LevelTime() + BoxingTime;
            break;
        case STATE::LIMBO:
        case STATE::READY:
        case STATE::DEAD:
        case STATE::DEACTIVATED:
            break;
    }
}

// Rebuilds the counts from the split flags. With the whole, one half and one quarter split, halves
// go 2 to 1, quarters 2 to 1 and slices to 2. An uncut pizza gives three zeros.
void Pizza::UpdatePartCount() {
    Halves = Quarters = Slices = 0;
    for (const PizzaPart* part : Parts) {
        if (!part || !part->IsSplit()) continue;
        switch (part->PartType) {
            case PizzaPart::WHOLE:
                // This assigns rather than adds, so the whole must come before the halves in
                // Parts; a later whole would wipe out their subtraction.
                Halves = 2;
                break;
            case PizzaPart::HALF:
                Halves -= 1;
                Quarters += 2;
                break;
            case PizzaPart::QUARTER:
                Quarters -= 1;
                Slices += 2;
                break;
            case PizzaPart::SLICE:
                break;
        }
    }
}

void Pizza::ResetSlices() {
    Engine::Transform* whole = !Parts.empty() && Parts[0] ? &Parts[0]->transform() : nullptr;
    for (PizzaSlice* slice : _slices) {
        if (!slice) continue;
        // Sectors that DetachSlices moved under the box return to the whole before they are reset.
        if (whole) slice->transform().SetParent(whole, false);
        slice->ResetSlice();
    }
}

// The first sector decides where the box goes, clamped to the limits: x = 20 becomes 16 and y = -9
// becomes -8, while z is kept.
void Pizza::DetachSlices() {
    if (_slices.empty() || !_slices[0]) return;
    Engine::Vector3 p = _slices[0]->transform().position();
    p.x = std::clamp(p.x, -BoxLimitX, BoxLimitX);
    p.y = std::clamp(p.y, -BoxLimitY, BoxLimitY);
    _snapPos = p;
    _snapTime = 0;
    if (!_pizzaBox) return;
    // The box moves before the sectors are attached. Their local positions are then the way still
    // to go; moved afterwards, the box would carry them along.
    _pizzaBox->SetPosition(_snapPos);
    // the pieces have just switched off; under the box the sectors stay in view where they are
    for (PizzaSlice* slice : _slices)
        if (slice) slice->transform().SetParent(_pizzaBox, true);
}

bool Pizza::SnapSlices() {
    if (_slices.empty()) return true;
    // The factor applies to what is left of the way, so the slide speeds up: with steps of 0.05 s,
    // a distance of 10 becomes 9, then 7.2, then 5.04. The cap at 1 keeps the factor from turning
    // negative and throwing sectors past the origin.
    _snapTime = std::min(_snapTime + SnapSpeed * Engine::Time::Delta(), 1.0f);
    bool done = true;
    for (PizzaSlice* slice : _slices) {
        if (!slice) continue;
        Engine::Transform& t = slice->transform();
        const Engine::Vector3 lp = t.localPosition();
        if (glm::length(lp) > SnapReached) {
            t.SetLocalPosition(lp * (1 - _snapTime));
            // A sector moved in this step counts as still travelling even if it landed on the
            // origin, so the end is noticed a step later at the earliest.
            done = false;
        } else {
            t.SetLocalPosition({0, 0, 0});
        }
    }
    if (!done) return false;
    // Sectors wait for the last one and are switched off together, in the same step in which
    // BOXING_UP shows the box.
    for (PizzaSlice* slice : _slices)
        if (slice) slice->gameObject().SetActive(false);
    return true;
}

void Pizza::BootSlices() {
    for (PizzaSlice* slice : _slices)
        if (slice) slice->Go();
}

bool Pizza::UpdateSlices() {
    bool allOff = true;
    for (PizzaSlice* slice : _slices) {
        if (!slice) continue;
        // Called outside the && so that every sector is stepped, even after one was found still on
        // the map. Without sectors the result stays true and the pizza is DEAD in its first IDLE
        // step.
        slice->ManualUpdate();
        allOff = allOff && slice->OffTheMap;
    }
    return allOff;
}

void Pizza::UpdateParts() {
    for (PizzaPart* part : Parts)
        if (part) part->ManualUpdate();
}

void Pizza::DeactivatedHandler(PizzaPart::PART_TYPE) { ++_deactivatedParts; }

void Pizza::RandomizePizza() {
    // With no list the pizza keeps the material its sectors already show, and
    // the pieces still remember it for after a flash; drawing from an empty
    // list would index past its end.
    Engine::MaterialPtr material;
    Engine::MaterialPtr flash;
    if (!_pizzaMaterials.empty()) {
        const auto kind = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_pizzaMaterials.size())));
        material = _pizzaMaterials[kind];
        if (kind < _slicedMaterials.size()) flash = _slicedMaterials[kind];
    } else if (!_slices.empty() && _slices[0] && _slices[0]->_renderer) {
        material = _slices[0]->_renderer->sharedMaterial;
    }
    // With no material found, the pieces keep both their material and their flash.
    if (!material) return;
    for (PizzaPart* part : Parts) {
        if (!part) continue;
        part->SetMaterial(material);
        if (flash) part->_slicedMaterial = flash;
    }
}

void Pizza::DeactivateParts() {
    // Restarting at zero before any piece is told to switch off keeps earlier reports from ending
    // DEACTIVATING too soon, and counts those raised during this loop.
    _deactivatedParts = 0;
    for (PizzaPart* part : Parts) {
        if (!part) continue;
        if (_blinkBad) part->BlinkSlicedBad();
        part->Deactivate();
    }
}

}  // namespace Brascotto

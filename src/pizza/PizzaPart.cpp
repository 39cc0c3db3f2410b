/*
 * Runs a piece's state machine and carries out its split. Go, Deactivate and BlinkSlicedBad only
 * set flags, which ManualUpdate takes when the state allows. While the piece is IDLE, CheckSliced
 * reads the Sliced flags of the held sectors, cools all of them down and has Split deal them out
 * in consecutive runs to the sub-pieces. Split leaves each sub-piece a stored push and a start
 * request, which that piece's own LIMBO step applies. ResetPart takes the whole subtree back to
 * LIMBO for another launch.
 */
#include "pizza/PizzaPart.h"

#include "effects/Nudge.h"
#include "effects/SlashEffectManager.h"
#include "effects/SliceEffectManager.h"
#include "pizza/PizzaSlice.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "sound/SoundManager.h"

namespace Brascotto {

// clear keeps this capacity, so the push_back calls in Split reuse it.
PizzaPart::PizzaPart() { Slices.reserve(MaxSlices); }

void PizzaPart::Go() { _go = true; }

// Read only when an IDLE piece takes its Deactivate request, so set it before that step; a piece
// already split ignores it.
void PizzaPart::BlinkSlicedBad() { _blinkBad = true; }

void PizzaPart::Deactivate() { _deactivate = true; }

// The whole keeps its sector list because nothing here would refill it; the other pieces get
// theirs from their parent's Split. Dropping _oldMaterial lets the next SetMaterial define the
// piece's own material again.
void PizzaPart::ResetPart() {
    for (PizzaPart* part : Parts)
        if (part) part->ResetPart();
    if (PartType != WHOLE) Slices.clear();
    if (Body) {
        Body->isKinematic = true;
        Body->angularVelocity = Engine::Vector3(0, 0, 0);
        Body->velocity = Engine::Vector3(0, 0, 0);
    }
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    ChangeState(STATE::LIMBO);
    _oldMaterial.reset();
    _go = false;
    _deactivate = false;
    _blinkBad = false;
    gameObject().SetActive(true);
}

void PizzaPart::ManualUpdate() {
    switch (_state) {
        case STATE::LIMBO:
            // A piece that was never started has nothing to show, so it switches off without
            // lingering, yet still raises OnDeactivated. Deactivation wins over a start requested
            // for the same step.
            if (_deactivate) {
                _deactivate = false;
                ChangeState(STATE::DEACTIVATED);
            } else if (_go) {
                _go = false;
                if (_push) {
                    _push = false;
                    if (Body) Body->AddForce(_pushForce);
                }
                ChangeState(STATE::IDLE);
            }
            break;
        case STATE::IDLE:
            // the flash after a split ends
            if (_blinker.UpdateBlink() && _oldMaterial) SetMaterial(_oldMaterial);
            // Tested before the cut, so a piece judged and cut in the same step does not split or
            // score.
            if (_deactivate) {
                _deactivate = false;
                if (_blinkBad) {
                    _blinkBad = false;
                    SetMaterial(_slicedBadMaterial);
                    _blinker.Blink(BadFlashTime);
                }
                ChangeState(STATE::DEACTIVATING);
            } else if (CheckSliced()) {
                ChangeState(STATE::DONE);
            }
            break;
        case STATE::DONE:
            if (_deactivate) {
                _deactivate = false;
                ChangeState(STATE::DEACTIVATING);
            }
            break;
        case STATE::DEACTIVATING:
            if (_blinker.UpdateBlink() && _oldMaterial) {
                SetMaterial(_oldMaterial);
                _oldMaterial.reset();
            }
            if (Engine::Time::LevelTime() >= _timeToDie) ChangeState(STATE::DEACTIVATED);
            break;
        case STATE::DEACTIVATED:
            break;
    }
}

// Split puts its flash material straight on the sectors instead of calling this, so the flash is
// not remembered as the material to return to.
void PizzaPart::SetMaterial(const Engine::MaterialPtr& material) {
    if (!_oldMaterial) _oldMaterial = material;
    for (PizzaSlice* slice : Slices)
        if (slice) slice->SetMaterial(material);
}

void PizzaPart::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::DEACTIVATING:
            _timeToDie = Engine::Time::LevelTime() + _lingerTime;
            break;
        case STATE::DEACTIVATED:
            // the held sectors are children and go off with the piece
            gameObject().SetActive(false);
            // Raised last, so listeners find the piece already DEACTIVATED and switched off.
            OnDeactivated.Raise(PartType);
            break;
        case STATE::LIMBO:
        case STATE::IDLE:
        case STATE::DONE:
            break;
    }
}

bool PizzaPart::CheckSliced() {
    // An empty Parts still splits: Split then only stops the body and scores,
    // and the sectors are cooled down like any others.
    if (PartType == SLICE || Slices.empty()) return false;
    const int count = static_cast<int>(Slices.size());
    // several sectors cut in one frame: the lowest index wins
    int hit = -1;
    for (int i = 0; i < count && hit < 0; ++i)
        if (Slices[i] && Slices[i]->Sliced) hit = i;
    if (hit < 0) return false;

    // Must come before Split: it clears Sliced while this piece still holds the sectors. Otherwise
    // a sub-piece could see the same cut and split again at once.
    CoolDown();
    int rootSliceIndex = 0;
    // Only the whole is a closed ring that can be cut along different lines. A smaller piece's
    // list already starts at one of its edges, so root 0 divides it in the middle.
    if (PartType == WHOLE) {
        // the cut line goes on the boundary nearer the cut: i | i+1 near A, i-1 | i near B
        rootSliceIndex = Slices[hit]->SliceIsNearA() ? hit + 1 : hit;
        // With eight sectors, a cut in sector 7 near A gives 8, which wraps to 0.
        if (rootSliceIndex >= count) rootSliceIndex = 0;
    }
    Split(rootSliceIndex, hit);
    return true;
}

void PizzaPart::CoolDown() {
    for (PizzaSlice* slice : Slices)
        if (slice) slice->CoolDown();
}

void PizzaPart::Split(int rootSliceIndex, int sliceForceIndex) {
    const int count = static_cast<int>(Slices.size());
    const int parts = static_cast<int>(Parts.size());
    const bool valid = sliceForceIndex >= 0 && sliceForceIndex < count && Slices[sliceForceIndex] &&
                       rootSliceIndex >= 0 && rootSliceIndex < count;
    if (valid) {
        if (parts > 0) {
            // With eight sectors, two sub-pieces and root 3, n is 4: the first takes 3, 4, 5, 6
            // and the second 7, 0, 1, 2.
            const int n = count / parts;
            const PizzaSlice& hit = *Slices[sliceForceIndex];
            const Engine::Vector3 v = hit.SliceForce * _sliceFactor;
            const Engine::Vector3 c = transform().position();
            int r = rootSliceIndex;
            for (int k = 0; k < parts; ++k) {
                PizzaPart* sub = Parts[k];
                if (!sub) continue;
                sub->Slices.clear();
                // Move the sub-piece before it takes its sectors; moving it afterwards would carry
                // them along and off the shared centre that SliceIsNearA measures from.
                sub->transform().SetPosition(c);
                sub->_blinker.Blink(SplitFlashTime);
                CopyRigidBody(Body, sub->Body);
                for (int j = 0; j < n; ++j) {
                    PizzaSlice* slice = Slices[r];
                    if (slice) {
                        slice->transform().SetParent(&sub->transform(), true);
                        if (_slicedMaterial) slice->SetMaterial(_slicedMaterial);
                    }
                    // A null entry is passed on too, so the positions in the list still match the
                    // sectors' order.
                    sub->Slices.push_back(slice);
                    if (++r == count) r = 0;
                }

                // which way this sub-piece leaves, from its sectors' markers
                Engine::Vector3 d(0, 0, 0);
                const auto& own = sub->Slices;
                if (!own.empty() && own.front()) {
                    switch (PartType) {
                        case WHOLE:
                            d = -own.front()->GetLeft();
                            break;
                        case HALF:
                            if (k == 0 && own.size() >= 2 && own[1]) d = -own[1]->GetRight();
                            if (k == 1) d = -own.front()->GetLeft();
                            break;
                        case QUARTER:
                            if (k == 0) d = own.front()->GetLeft();
                            if (k == 1) d = own.front()->GetRight();
                            break;
                        case SLICE:
                            break;
                    }
                }
                // Both sub-pieces share v and differ by d. A SliceForce of (1, 0) makes v (2, 0),
                // and d of (0, 1) then gives a push of (2, 2). With no usable marker d is zero and
                // only v remains.
                sub->Push(v.x + d.x * _splitFactor, v.y + d.y * _splitFactor, 0);
                sub->Go();
            }
            Kestravel::Core::SoundManager::PlaySound(SplitClip, false);
            Nudge::Push(-v);
            SliceEffectManager::SpawnSliceEffect1(c);
            SlashEffectManager::Slash(hit.NearEnd, hit.NearStart, hit.NearEnd);
        }
        // Stopped only after CopyRigidBody has read this body's motion for the sub-pieces.
        if (Body) Body->isKinematic = true;
        const int score = PersistentStats::UpdateStats(PartType);
        ScoreManager::AddScore(score, ScorePos ? ScorePos->position() : transform().position());
    }
    // The whole still lists its sectors after a split, so SetMaterial on it reaches them even
    // under other pieces.
    if (PartType != WHOLE) Slices.clear();
}

void PizzaPart::Push(float x, float y, float z) {
    _pushForce = Engine::Vector3(x, y, z);
    _push = true;
}

// Without a source the target still stops being kinematic, starting from its own velocities.
void PizzaPart::CopyRigidBody(const Engine::Rigidbody* source, Engine::Rigidbody* target) {
    if (!target) return;
    if (source) {
        target->drag = source->drag;
        target->angularVelocity = source->angularVelocity;
        target->velocity = source->velocity;
    }
    target->isKinematic = false;
}

}  // namespace Brascotto

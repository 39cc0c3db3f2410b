/*
 * Turns a cut on a pooled item into its reward, in two stages. The trigger's event only stores the
 * cut's points and sets a flag, and the next Update in the READY state does the rest and starts
 * the linger. ChangeState holds what happens on entering each state, so transitions go through it.
 * ResetObject undoes all of this for the next launch, and the type it draws depends on a last type
 * shared by all items.
 */
#include "rules/BonusItem.h"

#include <algorithm>
#include <cmath>

#include "effects/Nudge.h"
#include "effects/SlashEffectManager.h"
#include "effects/SliceEffectManager.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Stash.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "slicing/SliceTrigger.h"
#include "sound/SoundManager.h"

namespace Brascotto {

namespace {

void Still(Engine::Rigidbody& body) {
    body.isKinematic = true;
    body.velocity = {0, 0, 0};
    body.angularVelocity = {0, 0, 0};
}

}  // namespace

void BonusItem::Initialize(int) {
    Subscribe();
    ResetObject();
}

void BonusItem::Awake() { Subscribe(); }

void BonusItem::OnDestroy() {
    // The listener captures this, so it must come off the trigger before the item is gone.
    if (_trigger && _sliceListener != 0) _trigger->OnSlice.Remove(_sliceListener);
    _sliceListener = 0;
}

void BonusItem::Subscribe() {
    // Awake and Initialize both come here; the nonzero id keeps the second call from adding a
    // listener that would handle each cut twice.
    if (!_trigger || _sliceListener != 0) return;
    _sliceListener =
        _trigger->OnSlice.Add([this](const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                                     const Engine::Vector3& d) { SliceHandler(a, b, c, d); });
}

void BonusItem::SliceHandler(const Engine::Vector3& arg1, const Engine::Vector3& arg2, const Engine::Vector3&,
                             const Engine::Vector3&) {
    // A second cut before the next Update overwrites the first, so the item still pays once.
    _start = arg1;
    _end = arg2;
    _slice = true;
}

void BonusItem::ResetObject() {
    if (_body) Still(*_body);
    ShowTrigger(true);

    // After a SCORE item, a draw of 0.85 gives SLOWMO; after a SLOWMO item the same draw gives
    // SCORE.
    if (Engine::Random::Value() < ScoreChance) {
        Bonus = SCORE;
    } else {
        Bonus = _lastType == SCORE ? SLOWMO : SCORE;
    }
    _lastType = Bonus;
    for (std::size_t i = 0; i < _object.size(); ++i)
        if (_object[i]) _object[i]->SetActive(static_cast<int>(i) == Bonus);

    ResetParts();
    // Drops a cut that was recorded but not yet handled, which would otherwise go off on the next
    // launch.
    _slice = false;
    ChangeState(STATE::READY);
}

void BonusItem::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::READY:
            _borderChecker.Reset();
            break;
        case STATE::LINGERING:
            _timeToDeactivate = Engine::Time::LevelTime() + _lingerTime;
            break;
        case STATE::DONE:
            gameObject().SetActive(false);
            break;
    }
}

void BonusItem::ResetParts() {
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Engine::Rigidbody* part = _parts[i];
        if (!part) continue;
        Engine::Transform& t = part->transform();
        // PopParts detaches the parts, so they go back under the root before their local pose is
        // set.
        t.SetParent(_partsRoot, false);
        Still(*part);
        t.SetLocalPosition({0, 0, 0});
        // Parts 0, 1 and 2 stand at 0, 40 and 80 degrees; a null entry leaves its gap.
        t.SetLocalEulerAngles({PartTilt, 0, PartSpacing * static_cast<float>(i)});
    }
}

void BonusItem::PopParts() {
    const auto n = static_cast<float>(_parts.size());
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Engine::Rigidbody* part = _parts[i];
        if (!part) continue;
        Engine::Transform& t = part->transform();
        t.SetParent(nullptr, true);
        t.SetRotation(Engine::Math::Euler(Engine::Random::Range(0.0f, 360.0f), Engine::Random::Range(0.0f, 360.0f),
                                          Engine::Random::Range(0.0f, 360.0f)));
        // Forces do not move a kinematic body, so this precedes AddForce.
        part->isKinematic = false;
        part->useGravity = false;
        part->drag = PopDrag;
        // In turns: part 3 of 9 heads for 0.333, or 120 degrees, give or take 3.6.
        const float turn = static_cast<float>(i) / n + Engine::Random::Range(-PopScatter, PopScatter);
        const float angle = turn * 2 * Engine::Math::Pi;
        part->AddForce(Engine::Vector3(std::cos(angle), std::sin(angle), 0) *
                       Engine::Random::Range(PopImpulseMin, PopImpulseMax));
    }
}

void BonusItem::ShowTrigger(bool show) {
    if (_trigger) _trigger->gameObject().SetActive(show);
}

bool BonusItem::CheckBorder() {
    const Engine::Vector3 p = transform().position();
    // The checker comes first in the test, so it is fed the position even when the item is DONE.
    return _borderChecker.CheckBorder(p.x, p.y) || _state == STATE::DONE;
}

void BonusItem::Update() {
    switch (_state) {
        case STATE::READY:
            if (_slice) HandleSlice();
            break;
        case STATE::LINGERING:
            if (Engine::Time::LevelTime() >= _timeToDeactivate) ChangeState(STATE::DONE);
            break;
        case STATE::DONE:
            break;
    }
}

void BonusItem::HandleSlice() {
    _slice = false;
    // Read before OnSliced is raised, so a listener that changes the multiplier does not alter
    // this cut's points.
    const int m = PersistentStats::Multiplier;
    const Engine::Vector3 p = transform().position();

    OnSliced.Raise(Bonus);
    // Multipliers up to 2 give 100 points, 3 gives 200.
    if (Bonus == SCORE) ScoreManager::AddScore(std::max(m - 1, 1) * BonusPoints, p);
    if (Bonus >= 0 && Bonus < static_cast<int>(_object.size()) && _object[static_cast<std::size_t>(Bonus)])
        _object[static_cast<std::size_t>(Bonus)]->SetActive(false);

    // Points from the cut's end back to its start: (1, 2) to (4, 6) gives (-3, -4, 0).
    _sliceForce = Engine::Vector3(_start.x - _end.x, _start.y - _end.y, 0);
    const bool score = Bonus == SCORE;
    Kestravel::Core::SoundManager::PlaySound(score ? ScoreLeadClip : SlowMoLeadClip, false);
    Kestravel::Core::SoundManager::PlaySound(score ? SlowMoLeadClip : ScoreLeadClip, false);
    Nudge::Push(_sliceForce);
    if (score) {
        SliceEffectManager::SpawnSliceEffect2(p);
    } else {
        SliceEffectManager::SpawnSliceEffect3(p);
    }
    SlashEffectManager::Slash(_end, _start, _end);
    ShowTrigger(false);
    ChangeState(STATE::LINGERING);
}

void BonusItem::Park(Engine::Stash& stash) { stash.Keep(_lastType, SCORE); }
}  // namespace Brascotto

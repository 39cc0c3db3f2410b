// Brascotto::BonusItem: a launchable bonus that starts slow motion or gives points when cut.
//
// It lives in the bonus spawner's pool and is reset when the pool makes it and
// every time the pool takes it back, so every launch (the first included)
// starts from a reset item: kinematic and still, trigger shown, its type
// drawn and its visual shown, parts laid out, borders read. The type draw
// gives a score item with chance 0.8 and otherwise the other type than the
// last reset of any bonus item gave, so two slow-motion items never follow
// each other. A cut only records its points; the next step raises OnSliced,
// adds the score bonus, plays the sounds and effects, hides the visual and
// the trigger (so it cannot be cut again) and lingers 0.3 s of level time
// before the item switches itself off. CheckBorder tells the spawner when the
// item is out of play.
#pragma once

#include <vector>

#include "pizza/BorderChecker.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "sound/SoundClip.h"
#include "spawning/SpawnObject.h"

namespace Engine {
class Stash;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Brascotto {

class SliceTrigger;

class BonusItem : public ::SpawnObject {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum class STATE : int { READY = 0, LINGERING = 1, DONE = 2 };
    enum TYPE : int { SLOWMO = 0, SCORE = 1, TOTAL = 2 };

    // scene
    // receives the cuts; its object is hidden once the item is cut; may be null (never cut)
    SliceTrigger* _trigger = nullptr;
    // one visual per type, indexed by TYPE; missing entries are passed over
    std::vector<Engine::GameObject*> _object;
    // decorative part bodies, laid out round _partsRoot by every reset
    std::vector<Engine::Rigidbody*> _parts;
    Engine::Transform* _partsRoot = nullptr;

    // the type drawn at the last reset
    TYPE Bonus = SCORE;

private:
    // the type the last reset of any bonus item drew; SCORE in a fresh process
    static inline TYPE _lastType = SCORE;
    STATE _state = STATE::READY;
    // near start and near end of the cut that hit the item
    Engine::Vector3 _start{0, 0, 0};
    Engine::Vector3 _end{0, 0, 0};
    // (start - end) in x and y, 0 in z
    Engine::Vector3 _sliceForce{0, 0, 0};
    // a cut arrived; the next step handles it
    bool _slice = false;
    BorderChecker _borderChecker;
    // seconds of level time between the cut and the item switching off
    static constexpr float _lingerTime = 0.3f;
    // level time at which the item switches off
    float _timeToDeactivate = 0;
    // our listener on the trigger; 0 while not subscribed
    Engine::ListenerId _sliceListener = 0;

    // a draw below this gives a score item
    static constexpr float ScoreChance = 0.8f;
    // degrees between neighbouring parts round the circle
    static constexpr float PartSpacing = 40;
    // the parts stand up out of the item's plane
    static constexpr float PartTilt = -90;
    // a part burst: the outward impulse, the drag that stops it, the scatter of the directions
    static constexpr float PopImpulseMin = 75;
    static constexpr float PopImpulseMax = 80;
    static constexpr float PopDrag = 20;
    static constexpr float PopScatter = 0.01f;
    // the bonus sounds; both play, the first named leads
    static constexpr int SlowMoLeadClip = SoundClips::BONUS_SPARKLE;
    static constexpr int ScoreLeadClip = SoundClips::BONUS_COIN;
    // points of a score bonus per multiplier step above the first
    static constexpr int BonusPoints = 100;

public:
    // events
    // raised once per cut item, with its type
    Engine::Event<TYPE> OnSliced;

    // pool hooks
    // runs ResetObject; the layer is not used (the trigger keeps the template's layer)
    void Initialize(int layer) override;
    // prepares the item for its next launch and draws its type
    void ResetObject() override;

    // operations
    // true when the item is out of play: gone below the bottom after rising
    // above it, beyond a side line (rising or not), or vanished after a cut
    bool CheckBorder();

    // queries
    STATE state() const { return _state; }
    static TYPE lastType() { return _lastType; }
    // for tests and tools: sets the shared last type
    static void SetLastType(TYPE type) { _lastType = type; }
    const BorderChecker& borderChecker() const { return _borderChecker; }
    const Engine::Vector3& sliceForce() const { return _sliceForce; }

protected:
    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void Subscribe();
    void SliceHandler(const Engine::Vector3& arg1, const Engine::Vector3& arg2, const Engine::Vector3& arg3,
                      const Engine::Vector3& arg4);
    void HandleSlice();
    void ChangeState(STATE state);
    void ShowTrigger(bool show);
    void ResetParts();
    // not called: whether a cut should burst the parts is open
    void PopParts();
};

}  // namespace Brascotto

#include "slicing/GameSlicer.h"

#include "platform/Time.h"
#include "sound/SoundManager.h"

namespace Brascotto {

// the only place the framework slicer is initialised
void Slicer::Start() { Initialize(); }

// Runs in the per-frame steps, before the base's loop of the same frame, so a
// stroke armed in one frame's loop sounds in the next frame's step.
void Slicer::Update() {
    const float now = Engine::Time::UnscaledTime();
    if (_repeatSliceSound && now >= _timeToRepeatSliceSound) {
        Kestravel::Core::SoundManager::PlaySound(SwipeClip, false);
        _timeToRepeatSliceSound = now + _sliceSoundRepeatDelay;
    }
}

// does not touch the timer: a stroke soon after the last play waits out the second
void Slicer::PlaySliceSound() { _repeatSliceSound = true; }

// a segment that cuts something adds no sound of its own
void Slicer::PlayHitSound() {}

// the clip already playing is left to finish
void Slicer::StopSliceSound() { _repeatSliceSound = false; }

}  // namespace Brascotto

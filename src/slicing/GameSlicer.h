// Brascotto::Slicer: the game's slicer. It starts the framework slicer when its
// object starts and turns the framework's sound hooks into a repeating swipe
// sound: armed when a stroke begins, disarmed when it ends or the slicer is
// paused, and played at most once per second of real time while armed.
#pragma once

#include "slicing/RightSliceSlicer.h"
#include "sound/SoundClip.h"

namespace Brascotto {

class Slicer : public Kestravel::RightSlice::Slicer {
private:
    // swipe sound
    // true from a stroke's first sample until the stroke ends or the slicer is paused
    bool _repeatSliceSound = false;
    // unscaled time at or after which the swipe sound may play again
    float _timeToRepeatSliceSound = 0;
    // seconds between two plays of the swipe sound; not a scene value
    static constexpr float _sliceSoundRepeatDelay = 1;
    static constexpr int SwipeClip = SoundClips::SWIPE;

protected:
    // lifecycle
    void Start() override;
    void Update() override;

    // framework hooks, in the base's slot order
    void PlaySliceSound() override;
    void PlayHitSound() override;
    void StopSliceSound() override;
};

}  // namespace Brascotto

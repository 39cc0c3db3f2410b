/*
 * Relays each cut to the listeners without filtering repeats; the slicer's ignore list already
 * limits a target to one per frame.
 */
#include "slicing/SliceTrigger.h"

namespace Brascotto {

void SliceTrigger::Slice(const Engine::Vector3& nearStart, const Engine::Vector3& nearEnd,
                         const Engine::Vector3& farStart, const Engine::Vector3& farEnd) {
    if (OnSlice.Empty()) return;
    OnSlice.Raise(nearStart, nearEnd, farStart, farEnd);
}

}  // namespace Brascotto

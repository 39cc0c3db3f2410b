// SliceTrigger: the game's sliceable. It sits on the object whose collider the
// slicer's casts hit and hands every Slice call, unchanged, to its listeners
// (pizza slices and bonus items listen on theirs).
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "slicing/ISliceable.h"

namespace Brascotto {

class SliceTrigger : public Engine::Component, public Kestravel::RightSlice::ISliceable {
public:
    // events
    // (nearStart, nearEnd, farStart, farEnd); listeners add themselves directly
    Engine::Event<const Engine::Vector3&, const Engine::Vector3&, const Engine::Vector3&, const Engine::Vector3&>
        OnSlice;

    // operations
    // Raises OnSlice with the four points in the same order; with no listener nothing happens.
    void Slice(const Engine::Vector3& nearStart, const Engine::Vector3& nearEnd, const Engine::Vector3& farStart,
               const Engine::Vector3& farEnd) override;
};

}  // namespace Brascotto

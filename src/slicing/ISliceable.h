// Anything the slicer can cut.
//
// The four corners describe one segment of the slicer's trail: the start points
// are its older end and the end points its newer one, so start -> end follows
// the finger. The near points lie at the slicer's near depth in front of the
// camera and the far points at its far depth; each near point and its far point
// lie on the same line of sight through the same screen pixel.
#pragma once

#include "platform/Math.h"

namespace Kestravel::RightSlice {

class ISliceable {
public:
    virtual ~ISliceable() = default;

    virtual void Slice(const Engine::Vector3& nearStart, const Engine::Vector3& nearEnd,
                       const Engine::Vector3& farStart, const Engine::Vector3& farEnd) = 0;
};

}  // namespace Kestravel::RightSlice

/*
 * Stores the points of a line strip and computes the world box around them. Writes outside the
 * list are logged and dropped, and reads there give zero.
 */
#include "platform/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Engine {

// A negative count empties the list; points added by growing start at zero until set.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Line("LineRenderer: point " + std::to_string(index) + " is outside 0.." +
                  std::to_string(positionCount() - 1) + "; ignored");
        return;
    }
    _positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return _positions[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    const Transform& t = transform();
    if (_positions.empty()) return Bounds(t.position(), Vector3(0));
    const Matrix4 toWorld = useWorldSpace ? Matrix4(1.0f) : t.localToWorldMatrix();
    Vector3 mn(0), mx(0);
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        const Vector3 p = Vector3(toWorld * Vector4(_positions[i], 1.0f));
        // The first point seeds both corners; otherwise the origin would always be inside the box.
        mn = i ? glm::min(mn, p) : p;
        mx = i ? glm::max(mx, p) : p;
    }
    // the strip may face any way, so the widest half width pads every axis
    const float half = std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f;
    Bounds b;
    b.SetMinMax(mn - Vector3(half), mx + Vector3(half));
    return b;
}

}  // namespace Engine

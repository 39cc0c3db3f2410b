// A strip through points, its width running from startWidth to endWidth.
#pragma once

#include <vector>

#include "platform/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // points are world positions; otherwise in the object's local space
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // grows or shrinks the point list (allocates only when it grows past its capacity)
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return _positions; }

    Bounds bounds() const override;

private:
    std::vector<Vector3> _positions;
};

}  // namespace Engine

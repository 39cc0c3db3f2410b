#include "platform/window/ScreenArea.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace Engine {
namespace {

// The widest spread of depth, farthest over nearest, across which a draw still
// counts as even: the shrink, and so the mipmap level, changes by at most a
// sixth of a level over it (2^(1/6)).
constexpr float EvenDepthRatio = 1.1225f;
bool Even(float nearW, float farW) { return nearW > View::NearW && farW <= nearW * EvenDepthRatio; }

// the part of a convex polygon in clip space on the inner side of one plane (dot(plane, p) >= offset)
int ClipPolygon(const Vector4* in, int n, Vector4* out, const Vector4& plane, float offset) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vector4& a = in[i];
        const Vector4& b = in[(i + 1) % n];
        const float da = glm::dot(plane, a) - offset, db = glm::dot(plane, b) - offset;
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}

// a polygon's area in normalised device units (the viewport is 2 x 2)
float NdcArea(const Vector4* p, int n) {
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vector4& a = p[i];
        const Vector4& b = p[(i + 1) % n];
        twice += (a.x / a.w) * (b.y / b.w) - (b.x / b.w) * (a.y / a.w);
    }
    return std::abs(twice) * 0.5f;
}

// just in front of the eye first (so no point divides by w <= 0), then the view's sides, in clip space
const Vector4 ClipPlanes[5] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}};

}  // namespace

float TexelsPerPixel(float texels, float pixels) {
    return pixels >= 1 && texels > 0 ? std::sqrt(texels / pixels) : 0.0f;
}

View View::Of(const Camera& camera, int width, int height) {
    View view;
    const Matrix4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const Transform& t = camera.transform();
    view.position = t.position();
    view.forward = t.forward();
    view.right = t.right();
    view.up = t.up();
    view.orthographic = camera.orthographic;
    const glm::mat4 m = glm::transpose(viewProjection);
    view.planes[0] = m[3] + m[0];
    view.planes[1] = m[3] - m[0];
    view.planes[2] = m[3] + m[1];
    view.planes[3] = m[3] - m[1];
    view.planes[4] = m[3] + m[2];
    view.planes[5] = m[3] - m[2];
    view.viewProjection = viewProjection;
    view.width = static_cast<float>(width);
    view.height = static_cast<float>(height);
    view.pixelsPerUnit = 0.5f * view.height * std::abs(camera.projectionMatrix()[1][1]);
    return view;
}

bool View::Visible(const Vector3& c, const Vector3& e) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        if (glm::dot(n, c) + glm::dot(glm::abs(n), e) + p.w < 0) return false;
    }
    return true;
}

Area View::QuadArea(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) const {
    Vector4 bufA[12], bufB[12];
    const Vector3* corners[4] = {&a, &b, &c, &d};
    bool inFront = true;
    float nearW = 1e30f, farW = 0;
    for (int i = 0; i < 4; ++i) {
        bufA[i] = viewProjection * Vector4(*corners[i], 1.0f);
        inFront = inFront && bufA[i].w > NearW;
        nearW = std::min(nearW, bufA[i].w);
        farW = std::max(farW, bufA[i].w);
    }
    const float toPixels = 0.25f * width * height;
    Area area;
    area.even = Even(nearW, farW);
    if (inFront) area.whole = NdcArea(bufA, 4) * toPixels;
    Vector4* in = bufA;
    Vector4* out = bufB;
    int n = 4;
    for (const Vector4& plane : ClipPlanes) {
        n = ClipPolygon(in, n, out, plane, &plane == &ClipPlanes[0] ? NearW : 0.0f);
        std::swap(in, out);
        if (n < 3) return area;
    }
    area.clipped = NdcArea(in, n) * toPixels;
    return area;
}

Area View::BoxArea(const Bounds& b) const {
    const Vector3 lo = b.min(), hi = b.max();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, nearW = 1e30f, farW = 0;
    bool inFront = true;
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = viewProjection * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        if (!(p.w > NearW)) {
            inFront = false;
            break;
        }
        nearW = std::min(nearW, p.w);
        farW = std::max(farW, p.w);
        x0 = std::min(x0, p.x / p.w);
        x1 = std::max(x1, p.x / p.w);
        y0 = std::min(y0, p.y / p.w);
        y1 = std::max(y1, p.y / p.w);
    }
    const float toPixels = 0.25f * width * height;
    Area area;
    // a box reaching behind the eye may cover the whole view
    if (!inFront) {
        area.clipped = 4 * toPixels;
        area.even = false;
        return area;
    }
    area.even = Even(nearW, farW);
    area.whole = (x1 - x0) * (y1 - y0) * toPixels;
    const float cx = std::max(0.0f, std::min(x1, 1.0f) - std::max(x0, -1.0f));
    const float cy = std::max(0.0f, std::min(y1, 1.0f) - std::max(y0, -1.0f));
    area.clipped = cx * cy * toPixels;
    return area;
}

float View::DepthOf(const Vector3& center) const {
    const Vector3 d = center - position;
    const float depth = orthographic ? glm::dot(d, forward) : glm::dot(d, d);
    // a NaN would break the sort's ordering; an object at a broken position sorts as near
    return std::isfinite(depth) ? depth : 0.0f;
}

}  // namespace Engine

// What one camera sees of the world this frame, and how much of the screen a
// shape covers in it: the view test that culls, the screen areas that count a
// frame's pixels, and the depths the draw lists sort by.
//
// Areas are in the viewport's pixels. A quad's area is its polygon clipped to
// the view; a box's is the screen rectangle around its eight corners (an upper
// bound). Both also give the whole area, unclipped, from which the texture
// cache judges how shrunk a texture shows.
#pragma once

#include "platform/Bounds.h"
#include "platform/Math.h"

namespace Engine {

class Camera;

// a screen area in pixels: clipped to the viewport, and whole (0 when part is behind the eye)
struct Area {
    float clipped = 0, whole = 0;
    // Its nearest and farthest points lie at nearly one depth, so a texture
    // on it shrinks alike all over and one mipmap level serves it: true for
    // anything flat to the view, false for a surface seen at a slant.
    bool even = true;
};

struct View {
    // the clip w in front of which a point counts as before the eye
    static constexpr float NearW = 1e-5f;

    Vector3 position, forward, right, up;
    bool orthographic = false;
    // left, right, bottom, top, near, far: inside where dot(xyz, p) + w >= 0
    Vector4 planes[6];
    Matrix4 viewProjection{1.0f};
    // the viewport's size in pixels
    float width = 0, height = 0;
    // the pixels one world unit spans at clip w = 1 (divided by w elsewhere)
    float pixelsPerUnit = 0;

    // the camera's view over a viewport of width x height pixels
    static View Of(const Camera& camera, int width, int height);

    // whether a box (centre, half extents) touches the view
    bool Visible(const Vector3& center, const Vector3& extents) const;
    // a quad given by its corners in order, world space
    Area QuadArea(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) const;
    // the screen rectangle around a world box
    Area BoxArea(const Bounds& b) const;
    // what the draw lists sort by: larger is farther
    float DepthOf(const Vector3& center) const;
};

// how many texels a draw shows per screen pixel, along one axis; 0 when too small to tell
float TexelsPerPixel(float texels, float pixels);

}  // namespace Engine

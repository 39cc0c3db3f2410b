// Draws the scene's cameras with OpenGL 3.3 core / OpenGL ES 3.0.
//
// For each live camera, in increasing depth (ties keep Camera::All's order):
// set its viewport, clear as its flags say, collect what it sees (DrawList.h),
// then
//   1. opaque meshes, depth test and write as their materials say, front to
//      back by material (MeshDrawer.h);
//   2. everything blended, depth-tested but never writing depth
//      (BlendedPass.h).
//
// A camera that clears the colour of the whole screen hides the cameras
// before it, which are not drawn at all (a splash over the game).
//
// A camera that clears depth (or colour and depth) but draws no opaque mesh
// clears nothing of depth and draws without the depth test: its blended draws
// never write depth, so against a cleared buffer the test passes everywhere.
//
// While a Backdrop holds, the cameras before its camera and what that camera
// draws behind the cut come from a picture (BackdropPicture.h); Drew is false
// for what the picture stands in for: this frame did not draw it. A holding
// camera with nothing in front of the cut is not drawn at all unless the next
// camera keeps its depth (clears nothing): the picture is all it shows.
//
// The frame's counts (GlFrame.h) say what it cost: draw calls, triangles, the
// pixels covered and, where the driver can say, the fragments shaded.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/window/BackdropPicture.h"
#include "platform/window/BlendedPass.h"
#include "platform/window/DrawList.h"
#include "platform/window/GlFrame.h"
#include "platform/window/MeshDrawer.h"

namespace Engine {

class Camera;
class Font;
class Renderer;

// the one directional light and the ambient term of Lit materials
struct Lighting {
    // from the scene toward the light, world space
    Vector3 towardLight = Vector3(-0.35f, 0.6f, -0.7f);
    Vector3 color = Vector3(0.75f, 0.72f, 0.68f);
    Vector3 ambient = Vector3(0.38f, 0.38f, 0.42f);
};

class GlRenderer {
public:
    using FrameStats = RenderStats;

    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // needs the GL context current; false (logged) when the shader does not build
    bool Init(bool gles);
    // one frame into the current framebuffer of width x height pixels
    void Render(int width, int height);

    Lighting lighting;
    const FrameStats& stats() const { return _frame.stats; }
    // backdrop pictures taken since Init
    int picturesTaken() const { return _picture.taken(); }
    // whether the last frame drew r (for any camera)
    bool Drew(const Renderer& r) const;
    GlTextureCache& textures() { return _frame.textures; }
    // the glyphs of a font at a raster size (made on first use)
    GlyphAtlas& AtlasFor(const Font& font, int pixelSize) { return _blended.AtlasFor(font, pixelSize); }

private:
    // the cameras this frame draws, in order, those hidden under a whole-screen clear left out
    void OrderCameras();
    // a part of the screen, in pixels from the bottom-left
    struct Strip {
        int x, y, width, height;
    };
    // false when nothing of it was left to draw; depthKept: the next camera reads its depth;
    // with a strip, only that part of the screen is drawn (all of it live)
    bool RenderCamera(const Camera& camera, int width, int height, bool depthKept, const Strip* strip);
    // the holding camera live where the picture, shifted, leaves the screen bare
    void DrawUncovered(const Camera& camera, int width, int height);

    GlFrame _frame;
    DrawList _list;
    MeshDrawer _meshes;
    BlendedPass _blended;
    BackdropPicture _picture;
    // GL_SAMPLES_PASSED queries, one per frame in turn; 0 without them
    GLuint _queries[2] = {0, 0};
    // per-frame lists, kept for their capacity
    std::vector<std::pair<float, std::size_t>> _cameraOrder;
    std::vector<const Camera*> _cameras;
    // what the frame drew, in drawing order per camera
    std::vector<const Renderer*> _drawn;
    std::uint64_t _frames = 0;
    bool _ready = false;
};

}  // namespace Engine

// Draws the scene's cameras with OpenGL 3.3 core / OpenGL ES 3.0.
//
// For each live camera, in increasing depth (ties keep Camera::All's order):
// set its viewport, clear as its flags say, then
//   1. opaque meshes, depth test and write as their materials say: those of one
//      material together (groups front to back by their nearest mesh, then
//      front to back within), small meshes of one material merged into one
//      draw call, their vertices moved to the world on the CPU;
//   2. everything blended: sprites, text, lines, particles and transparent
//      meshes, by sorting layer, then sorting order, then back to front,
//      depth-tested but never writing depth.
// The blended list goes through one DrawBatch; only transparent meshes and
// texture or depth-state changes cut it into several draw calls.
// Only renderers whose object's layer is in the camera's culling mask and
// whose world bounds, at the pose they are drawn at, touch the camera's view
// are drawn. Blended things whose colour (material colour times their own)
// leaves nothing on screen, alpha 0, are not drawn at all; opaque meshes
// ignore alpha and always are.
//
// A camera that clears the colour of the whole screen hides the cameras
// before it, which are not drawn at all (a splash over the game).
//
// A camera that clears depth (or colour and depth) but draws no opaque mesh
// clears nothing of depth and draws without the depth test: its blended draws
// never write depth, so against a cleared buffer the test passes everywhere.
//
// While a Backdrop holds (see platform/Backdrop.h), what lies behind its cut
// is drawn once into a picture, on its own framebuffer, and later frames copy
// the picture to the screen in its place, for as long as nothing in it moves
// or changes (a sum over the cameras and renderers it holds says so): the cameras drawn before the
// Backdrop's camera are skipped, that camera's opaque meshes only lay down
// their depth, and its blended things behind the cut are left out (Drew is
// false for them: this frame did not draw them).
//
// Every frame counts the screen pixels it covers: each quad's clipped area,
// and each mesh's clipped bounds rectangle (an upper bound). Over the screen's
// size that is the frame's overdraw. Where the driver offers occlusion
// queries (desktop GL) it also counts the fragments that passed the depth
// test and were shaded, read a frame late so nothing waits for the GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Math.h"
#include "platform/window/DrawBatch.h"
#include "platform/window/GlMeshCache.h"
#include "platform/window/GlShader.h"
#include "platform/window/GlTextureCache.h"
#include "platform/window/GlyphAtlas.h"

namespace Engine {

class Camera;
class Font;
class Renderer;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class LineRenderer;
class ParticleSystem;
struct Material;
struct Mesh;

// the one directional light and the ambient term of Lit materials
struct Lighting {
    // from the scene toward the light, world space
    Vector3 towardLight = Vector3(-0.35f, 0.6f, -0.7f);
    Vector3 color = Vector3(0.75f, 0.72f, 0.68f);
    Vector3 ambient = Vector3(0.38f, 0.38f, 0.42f);
};

class GlRenderer {
public:
    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        // textures bound for drawing (a texture already bound is not bound again)
        int textureBinds = 0;
        // opaque meshes drawn in a draw call shared with others of their material
        int mergedMeshes = 0;
        // meshes drawn as their coarser stand-ins
        int coarser = 0;
        int batchVertices = 0;
        // triangles handed to the GPU (before it culls those facing away)
        int triangles = 0;
        // renderers left out by the view test
        int culled = 0;
        // blended renderers left out because they are fully transparent
        int invisible = 0;
        // screen pixels covered by everything drawn, counted once per draw that covers them
        double fragments = 0;
        // the framebuffer's pixels
        double screenPixels = 0;
        // fragments shaded in the frame before this one, as the GPU counted them; -1 when not known
        double shaded = -1;
        // clears of the depth buffer (whole or in part)
        int depthClears = 0;
        // cameras left out under a later one that clears the colour of the whole screen
        int hidden = 0;
        // the backdrop's picture was taken this frame / shown in place of what it holds
        bool pictureTaken = false, pictureShown = false;
        // fragments per screen pixel
        double overdraw() const { return screenPixels > 0 ? fragments / screenPixels : 0.0; }
    };

    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // needs the GL context current; false (logged) when the shader does not build
    bool Init(bool gles);
    // one frame into the current framebuffer of width x height pixels
    void Render(int width, int height);

    Lighting lighting;
    const FrameStats& stats() const { return _stats; }
    // backdrop pictures taken since Init
    int picturesTaken() const { return _picture.taken; }
    // whether the last frame drew r (for any camera)
    bool Drew(const Renderer& r) const;
    GlTextureCache& textures() { return _textures; }
    // the glyphs of a font at a raster size (made on first use)
    GlyphAtlas& AtlasFor(const Font& font, int pixelSize);

private:
    // a screen area in pixels: clipped to the viewport, and whole (0 when part is behind the eye)
    struct Area {
        float clipped = 0, whole = 0;
        // Its nearest and farthest points lie at nearly one depth, so a texture
        // on it shrinks alike all over and one mipmap level serves it: true for
        // anything flat to the view, false for a surface seen at a slant.
        bool even = true;
    };
    struct Opaque {
        const MeshRenderer* renderer;
        const GlMeshCache::GpuMesh* mesh;
        const Mesh* cpu;
        const Material* material;
        float depth;
        // the place of its material's nearest mesh in the frame's depth order
        std::uint32_t group;
        // into _models
        std::uint32_t model;
        // the screen area of its bounds
        Area area;
    };
    enum class Kind : std::uint8_t { Mesh, Sprite, Text, Line, Particles };
    struct Blended {
        Renderer* renderer;
        Kind kind;
        int layer;
        int order;
        // larger is farther
        float depth;
        // Renderer::All's order breaks ties
        std::uint32_t sequence;
        const GlMeshCache::GpuMesh* mesh;
        // into _models: the pose it is drawn at
        std::uint32_t model;
        // meshes: the screen area of their bounds
        Area area;
    };

    // a run of the batch, or one transparent mesh (run < 0)
    struct Command {
        int run;
        std::uint32_t blended;
    };
    struct View {
        Vector3 position, forward, right, up;
        bool orthographic;
        Vector4 planes[6];
        Matrix4 viewProjection;
        // the viewport's size in pixels
        float width, height;
        // the pixels one world unit spans at clip w = 1 (divided by w elsewhere)
        float pixelsPerUnit;
    };

    // the picture behind a Backdrop's cut, and what the frame does with it
    struct Picture {
        GLuint framebuffer = 0, texture = 0;
        int width = 0, height = 0;
        // Backdrop::generation() when it was taken; 0 for none
        std::uint32_t generation = 0;
        // SignatureBehind() of the frame it was taken in
        std::uint64_t signature = 0;
        int taken = 0;
        // the driver copies between the screen and the picture; shown once since taken without an error
        bool works = true, checked = false;
    };
    struct Hold {
        const Camera* camera = nullptr;
        int layer = 0, order = 0;
        // this frame shows the picture / takes it at the cut
        bool show = false, take = false;
        std::uint64_t signature = 0;
        // whether a blended thing of the holding camera lies behind the cut
        bool Behind(int blendedLayer, int blendedOrder) const {
            return blendedLayer < layer || (blendedLayer == layer && blendedOrder <= order);
        }
    };

    // what the Backdrop that holds asks of this frame
    void HoldFor(int width, int height);
    // sums up how what the picture holds looks this frame
    std::uint64_t SignatureBehind() const;
    // copies the screen up to now into the picture / the picture onto the screen
    void TakePicture();
    void ShowPicture();
    // no GL error since the last look: the copies work; otherwise pictures are off for good
    bool CopiedFine();
    void RenderCamera(const Camera& camera, int width, int height);
    void Collect(const Camera& camera);
    void DrawOpaque();
    // whether a run of opaque meshes can go through one merged draw
    bool Mergeable(const Opaque& o) const;
    // the meshes [first, end) of one material in one draw call
    void DrawMerged(std::size_t first, std::size_t end);
    void BindTexture(GLuint texture);
    // held: this is the holding camera, whose blended list the cut divides
    void DrawBlended(bool held);
    void DrawMesh(const GlMeshCache::GpuMesh& mesh, const Material* material,
                  const Matrix4& model, const Area& area, bool blended);
    void BatchSprite(const SpriteRenderer& s, const Matrix4& m);
    void BatchText(const TextMesh& t, const Matrix4& m);
    void BatchLine(const LineRenderer& l, const Matrix4& m);
    void BatchParticles(const ParticleSystem& p);
    bool Visible(const Vector3& center, const Vector3& extents) const;
    // counts the pixels of a quad given by its corners in order, world space
    Area CountQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // the same, uncounted
    Area QuadArea(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) const;
    // the screen rectangle around a world box
    Area BoxArea(const Bounds& b) const;
    float DepthOf(const Vector3& center) const;
    // the mesh to draw for one at this pose: its coarser stand-in while it shows small enough
    const Mesh& DetailFor(const Mesh& mesh, const Matrix4& model, const Vector3& center) const;
    void BatchState();

    GlShader _shader;
    // GL_SAMPLES_PASSED queries, one per frame in turn; 0 without them
    GLuint _queries[2] = {0, 0};
    GlTextureCache _textures;
    GlMeshCache _meshes;
    DrawBatch _batch;
    // the merged opaque meshes' vertices (GlMeshCache's layout) and triangles, in world space
    GLuint _mergedVao = 0, _mergedVbo = 0, _mergedEbo = 0;
    std::size_t _mergedVboBytes = 0, _mergedEboBytes = 0;
    std::vector<float> _mergedVertices;
    std::vector<std::uint32_t> _mergedIndices;
    // the texture bound to unit 0 by this frame's draws; 0 when not known
    GLuint _boundTexture = 0;
    std::vector<std::unique_ptr<GlyphAtlas>> _atlases;
    // per-frame lists, kept for their capacity
    std::vector<std::pair<float, std::size_t>> _cameraOrder;
    std::vector<Opaque> _opaque;
    std::vector<Blended> _blended;
    std::vector<Matrix4> _models;
    // what the frame drew, in drawing order per camera
    std::vector<const Renderer*> _drawn;
    std::vector<Command> _commands;
    std::vector<float> _lineLengths;
    // a line's or a particle system's vertices, made before the batch knows their texture's filter
    std::vector<BatchVertex> _scratch;
    View _view{};
    Picture _picture;
    Hold _hold;
    // the framebuffer the frame is drawn into (the window's)
    GLint _screenFramebuffer = 0;
    // this camera's blended draws test depth: it drew opaque meshes (see the banner)
    bool _depthTests = true;
    FrameStats _stats;
    std::uint64_t _frames = 0;
    bool _ready = false;
};

}  // namespace Engine

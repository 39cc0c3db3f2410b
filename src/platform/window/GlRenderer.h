// Draws the scene's cameras with OpenGL 3.3 core / OpenGL ES 3.0.
//
// For each live camera, in increasing depth (ties keep Camera::All's order):
// set its viewport, clear as its flags say, then
//   1. opaque meshes, front to back, depth test and write as their materials say;
//   2. everything blended: sprites, text, lines, particles and transparent
//      meshes, by sorting layer, then sorting order, then back to front,
//      depth-tested but never writing depth.
// The blended list goes through one DrawBatch; only transparent meshes and
// texture or depth-state changes cut it into several draw calls.
// Only renderers whose object's layer is in the camera's culling mask and
// whose world bounds touch the camera's view are drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
        int batchVertices = 0;
        // renderers left out by the view test
        int culled = 0;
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
    GlTextureCache& textures() { return _textures; }
    // the glyphs of a font at a raster size (made on first use)
    GlyphAtlas& AtlasFor(const Font& font, int pixelSize);

private:
    struct Opaque {
        const MeshRenderer* renderer;
        const GlMeshCache::GpuMesh* mesh;
        const Material* material;
        float depth;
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
    };

    void RenderCamera(const Camera& camera, int width, int height);
    void Collect(const Camera& camera);
    void DrawOpaque();
    void DrawBlended();
    void DrawMesh(const MeshRenderer& r, const GlMeshCache::GpuMesh& mesh, const Material* material, bool blended);
    void BatchSprite(const SpriteRenderer& s);
    void BatchText(const TextMesh& t);
    void BatchLine(const LineRenderer& l);
    void BatchParticles(const ParticleSystem& p);
    bool Visible(const Vector3& center, const Vector3& extents) const;
    float DepthOf(const Vector3& center) const;
    void BatchState();

    GlShader _shader;
    GlTextureCache _textures;
    GlMeshCache _meshes;
    DrawBatch _batch;
    std::vector<std::unique_ptr<GlyphAtlas>> _atlases;
    // per-frame lists, kept for their capacity
    std::vector<std::pair<float, std::size_t>> _cameraOrder;
    std::vector<Opaque> _opaque;
    std::vector<Blended> _blended;
    std::vector<Command> _commands;
    std::vector<float> _lineLengths;
    View _view{};
    FrameStats _stats;
    std::uint64_t _frames = 0;
    bool _ready = false;
};

}  // namespace Engine

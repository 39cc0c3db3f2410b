// Draws a draw list's blended things in its order: sprites, text, lines and
// particles as quads and strips through one DrawBatch, transparent meshes one
// draw call each. Only transparent meshes and changes of texture or depth
// state cut the batch into several draw calls.
//
// A sprite is drawn over the inked part of its picture only (see Sprite::Ink):
// the clear rest would blend to the very pixels under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/window/DrawBatch.h"
#include "platform/window/DrawList.h"
#include "platform/window/GlyphAtlas.h"

namespace Engine {

class Font;
class LineRenderer;
class MeshDrawer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
struct GlFrame;

class BlendedPass {
public:
    // needs the GL context current
    void Init();
    // the glyphs of a font at a raster size (made on first use)
    GlyphAtlas& AtlasFor(const Font& font, int pixelSize);

    // Batches the list's blended things, sorted. With a cut, no draw call
    // crosses it, and the draws behind it come first: returns how many, the
    // place to stop for something done between (0 without a cut).
    std::size_t Build(GlFrame& frame, const DrawList& list, const SortCut* cut);
    // the draws [first, end) of the last Build; end at most draws()
    void Draw(GlFrame& frame, const DrawList& list, MeshDrawer& meshes, std::size_t first, std::size_t end);
    std::size_t draws() const { return _commands.size(); }

private:
    // a run of the batch, or one transparent mesh (run < 0)
    struct Command {
        int run;
        std::uint32_t blended;
    };

    void BatchSprite(GlFrame& frame, const SpriteRenderer& s, const Matrix4& m);
    void BatchText(GlFrame& frame, const TextMesh& t, const Matrix4& m);
    void BatchLine(GlFrame& frame, const LineRenderer& l, const Matrix4& m);
    void BatchParticles(GlFrame& frame, const ParticleSystem& p);
    // the shader's state for the batch's runs
    static void BatchState(GlFrame& frame);

    DrawBatch _batch;
    std::vector<std::unique_ptr<GlyphAtlas>> _atlases;
    std::vector<Command> _commands;
    std::vector<float> _lineLengths;
    // a line's or a particle system's vertices, made before the batch knows their texture's filter
    std::vector<BatchVertex> _scratch;
};

}  // namespace Engine

/*
 * Turns a frame's list of blended things into one vertex batch plus a list of commands, then draws
 * them in the list's order. Build comes first: sprites, texts, lines and particles append
 * world-space vertices to the batch, meshes only leave a command, and everything is uploaded once
 * at the end. Draw then plays any range of those commands, so a caller can stop at the index Build
 * returned, do other work at the cut, and go on from there. The commands hold indices into the
 * batch's runs and into the list, so Draw needs the same list Build was given.
 */
#include "platform/window/BlendedPass.h"

#include <algorithm>
#include <cmath>

#include "platform/Font.h"
#include "platform/LineRenderer.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/window/GlFrame.h"
#include "platform/window/MeshDrawer.h"

namespace Engine {
namespace {

// AtlasFor holds glyph sizes to this range, so texts of size 600 and 900 share the atlas made at
// 512. Their quads come from the text's layout and keep their size.
constexpr int MinGlyphPixels = 4, MaxGlyphPixels = 512;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color MaterialColor(const Renderer& r) {
    const MaterialPtr& m = r.drawnMaterial();
    return m ? m->color : Color::White();
}
bool DepthTestOf(const Renderer& r) {
    const MaterialPtr& m = r.drawnMaterial();
    return m ? m->depthTest : true;
}
Vector3 Point(const Matrix4& m, float x, float y, float z) { return Vector3(m * Vector4(x, y, z, 1.0f)); }
float TexelsOf(const Texture* t) { return t ? static_cast<float>(t->width) * static_cast<float>(t->height) : 0.0f; }
// Returns a reference in every case, which is why the empty pointer is a static: a temporary would
// be gone by the time the caller reads it.
const TexturePtr& MainTexture(const Renderer& r) {
    static const TexturePtr none;
    const MaterialPtr& material = r.drawnMaterial();
    return material ? material->mainTexture : none;
}

// between a and b, exactly a at 0 and exactly b at 1
template <typename T>
T Mix(const T& a, const T& b, float f) {
    // The shorter a + (b - a) * f can round to something beside b at f = 1, which would move the
    // corners of an untrimmed sprite.
    return a * (1 - f) + b * f;
}

// The texels of a sprite's region with any ink, and one texel around it
// (what bilinear filtering reaches from outside the region), looked for once
// per version of the texture's pixels. Whole for textures that repeat, whose
// filtering wraps around to the far edge, and for those with no pixels on the CPU.
const Sprite::Ink& InkOf(const Sprite& s) {
    const Texture* t = s.texture.get();
    Sprite::Ink& ink = s.ink;
    if (t && ink.version == t->version) return ink;
    // The whole region, stamped with the version before the pixels are looked at, so the early
    // return below is remembered as well. Ink is measured from the region's own corner, not the
    // texture's.
    ink = {0, 0, s.width, s.height, t ? t->version : 0};
    if (!t || t->repeat || t->rgba.size() != static_cast<std::size_t>(t->width) * t->height * 4) return ink;
    // The scan takes in the one-texel border but stays inside the texture: a region at x 10, 20
    // wide, is searched from 9 up to, not including, 31.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.x)) - 1),
              y0 = std::max(0, static_cast<int>(std::floor(s.y)) - 1);
    const int x1 = std::min(t->width, static_cast<int>(std::ceil(s.x + s.width)) + 1);
    const int y1 = std::min(t->height, static_cast<int>(std::ceil(s.y + s.height)) + 1);
    // The bounds start inside out, so finding nothing leaves hx below lx. With the region at x 10
    // and ink in columns 12 to 17, the result runs from 2 to 8, the far end exclusive.
    int lx = x1, ly = y1, hx = x0 - 1, hy = y0 - 1;
    for (int y = y0; y < y1; ++y) {
        // Points at the alpha byte of the row's first texel; steps of four then visit alpha alone.
        const std::uint8_t* row = &t->rgba[(static_cast<std::size_t>(y) * t->width) * 4 + 3];
        for (int x = x0; x < x1; ++x)
            if (row[x * 4]) {
                lx = std::min(lx, x);
                hx = std::max(hx, x);
                ly = std::min(ly, y);
                hy = y;
            }
    }
    // none at all: an empty part
    if (hx < lx)
        ink = {0, 0, 0, 0, t->version};
    else
        ink = {lx - s.x, ly - s.y, hx + 1 - s.x, hy + 1 - s.y, t->version};
    return ink;
}

// The corner colours of a gradient sprite's grid, taken once per version of
// its texture's pixels; null without pixels on the CPU to take them from.
const Sprite::Gradient* GradientOf(const Sprite& s) {
    const Texture* t = s.texture.get();
    if (!t || t->rgba.size() != static_cast<std::size_t>(t->width) * t->height * 4 || t->rgba.empty()) return nullptr;
    Sprite::Gradient& g = s.gradient;
    // n cells have n + 1 corners a side, so 2 cells take 9 colours, stored row by row. BatchSprite
    // reads them back in the same order.
    const int n = s.gradientCells;
    // The cell count is part of the key: changing it on a sprite refills the grid even when the
    // pixels are the same.
    if (g.version == t->version && g.cells == n) return &g;
    g.colors.resize(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            g.colors[static_cast<std::size_t>(j * (n + 1) + i)] =
                t->Filtered(s.x + s.width * static_cast<float>(i) / n, s.y + s.height * static_cast<float>(j) / n);
    g.cells = n;
    g.version = t->version;
    return &g;
}

}  // namespace

void BlendedPass::Init() {
    _batch.Init();
    _commands.reserve(256);
    _scratch.reserve(4096);
}

GlyphAtlas& BlendedPass::AtlasFor(const Font& font, int pixelSize) {
    // Clamped before the search, since atlases are made at the clamped size; a lookup by the raw
    // size would miss them and add another atlas on every call.
    pixelSize = std::clamp(pixelSize, MinGlyphPixels, MaxGlyphPixels);
    for (auto& a : _atlases)
        if (&a->font() == &font && a->requestedSize() == pixelSize) return *a;
    // Each atlas has its own allocation, so references handed out earlier stay good when the
    // vector grows.
    _atlases.push_back(std::make_unique<GlyphAtlas>(font, pixelSize));
    return *_atlases.back();
}

// Batched vertices already carry world positions, final texture coordinates and tinted colours, so
// the shader's own transforms and colour are set to do nothing. Culling is off because a flipped
// sprite winds the other way round and would vanish.
void BlendedPass::BatchState(GlFrame& frame) {
    frame.shader.SetModel(Matrix4(1.0f));
    frame.shader.SetColor(Color::White());
    frame.shader.SetUvTransform({1, 1}, {0, 0});
    frame.shader.SetLit(false);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Returns how many commands lie behind the cut, or 0 without one. That counts commands, not things
// in the list: two sprites sharing a run make a single command.
std::size_t BlendedPass::Build(GlFrame& frame, const DrawList& list, const SortCut* cut) {
    _batch.Clear();
    _commands.clear();
    const auto& blended = list.blended;
    if (blended.empty()) return 0;
    // the first of the list in front of the cut
    std::uint32_t live = 0;
    // Relies on the list being sorted, so that what lies behind the cut is an unbroken stretch at
    // its start.
    if (cut)
        while (live < blended.size() && cut->Behind(blended[live].layer, blended[live].order)) ++live;
    std::size_t behind = 0;
    for (std::uint32_t i = 0; i < blended.size(); ++i) {
        const DrawList::Blended& b = blended[i];
        // The break keeps a run from spanning the cut. With live at 2, the third thing opens a new
        // run even if its texture matches, and Draw can stop exactly between the second and third.
        if (cut && i == live) {
            _batch.Break();
            behind = _commands.size();
        }
        // Only runs opened by this thing get a command. One that joins the run already open adds
        // none and is drawn along with it, while a text may open several.
        const std::size_t runsBefore = _batch.runs().size();
        const Matrix4& model = list.models[b.model];
        switch (b.kind) {
            case RendererKind::Mesh:
                // A run of -1 tells Draw to take the mesh path. The break matters for order:
                // without it a sprite after the mesh could join a run from before it and be drawn
                // too early.
                _commands.push_back({-1, i});
                _batch.Break();
                continue;
            case RendererKind::Sprite:
                BatchSprite(frame, *static_cast<const SpriteRenderer*>(b.renderer), model);
                break;
            case RendererKind::Text:
                BatchText(frame, *static_cast<const TextMesh*>(b.renderer), model);
                break;
            case RendererKind::Line:
                BatchLine(frame, *static_cast<const LineRenderer*>(b.renderer), model);
                break;
            case RendererKind::Particles:
                // Takes no model matrix: the particles' positions are used as world positions.
                BatchParticles(frame, *static_cast<const ParticleSystem*>(b.renderer));
                break;
        }
        for (std::size_t r = runsBefore; r < _batch.runs().size(); ++r) _commands.push_back({static_cast<int>(r), i});
    }
    // When everything is behind the cut the loop never reaches live, so the split is set here,
    // after the last command.
    if (cut && live == blended.size()) behind = _commands.size();
    _batch.Upload();
    frame.stats.batchVertices += static_cast<int>(_batch.vertexCount());
    // making glyphs binds their pages
    frame.boundTexture = 0;
    return behind;
}

// Draws the commands from first up to, not including, end. Build's result serves as the end of one
// call and the start of the next.
void BlendedPass::Draw(GlFrame& frame, const DrawList& list, MeshDrawer& meshes, std::size_t first, std::size_t end) {
    if (first >= end) return;
    glEnable(GL_BLEND);
    BatchState(frame);
    bool batchState = true;
    for (std::size_t k = first; k < end; ++k) {
        const Command& c = _commands[k];
        if (c.run >= 0) {
            // The batch's state is set again only after a mesh has replaced it, not for each run.
            if (!batchState) {
                BatchState(frame);
                batchState = true;
            }
            const DrawBatch::Run& run = _batch.runs()[static_cast<std::size_t>(c.run)];
            frame.shader.SetTextured(run.texture != frame.textures.white());
            _batch.Draw(static_cast<std::size_t>(c.run));
            frame.stats.triangles += static_cast<int>(run.indexCount / 3);
            // the batch binds its run's texture itself
            if (run.texture != frame.boundTexture) ++frame.stats.textureBinds;
            frame.boundTexture = run.texture;
            ++frame.stats.drawCalls;
            continue;
        }
        const DrawList::Blended& b = list.blended[c.blended];
        // BatchState turned culling off, and meshes want it on.
        glEnable(GL_CULL_FACE);
        meshes.DrawMesh(frame, *b.mesh, b.renderer->drawnMaterial().get(), list.models[b.model], b.area, true);
        batchState = false;
    }
    glDisable(GL_BLEND);
    // Leaves depth writes on for whatever follows; glClear obeys this mask too, so a later depth
    // clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
}

void BlendedPass::BatchSprite(GlFrame& frame, const SpriteRenderer& s, const Matrix4& m) {
    const Sprite* sprite = s.sprite.get();
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || sprite->pixelsPerUnit <= 0) return;
    const Texture* tex = sprite->texture.get();
    const Vector2 size = sprite->worldSize();
    // The pivot is a fraction of the size and lands on the origin: 2 units wide with pivot 0.25
    // spans -0.5 to 1.5. Flipped, that becomes 0.5 to -1.5, and x0 still goes with u0, which is
    // what mirrors the picture.
    float x0 = -sprite->pivot.x * size.x, x1 = (1 - sprite->pivot.x) * size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = (1 - sprite->pivot.y) * size.y;
    // a flip mirrors the picture about the origin
    if (s.flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (s.flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex && tex->width > 0 && tex->height > 0) {
        u0 = sprite->x / tex->width;
        u1 = (sprite->x + sprite->width) / tex->width;
        v0 = sprite->y / tex->height;
        v1 = (sprite->y + sprite->height) / tex->height;
    }
    const Color c = Multiply(s.color, MaterialColor(s));
    const Vector3 p0 = Point(m, x0, y0, 0), p1 = Point(m, x1, y0, 0), p2 = Point(m, x1, y1, 0),
                  p3 = Point(m, x0, y1, 0);
    // A point of the quad by fractions, fx from p0 towards p1 and fy towards p3. The gradient grid
    // and the trimmed corners both use it.
    const auto at = [&](float fx, float fy) { return Mix(Mix(p0, p1, fx), Mix(p3, p2, fx), fy); };
    // Drawn as a grid of coloured vertices on the white texture, with no sampling of the sprite's
    // own. Without pixels to take colours from, it falls through to the textured quad.
    if (sprite->gradientCells > 0)
        if (const Sprite::Gradient* gradient = GradientOf(*sprite)) {
            frame.CountQuad(p0, p1, p2, p3);
            _batch.Use(frame.textures.white(), frame.depthTests && DepthTestOf(s), false);
            const int n = gradient->cells;
            BatchVertex* v = _batch.AddGrid(n, n);
            for (int j = 0; j <= n; ++j)
                for (int i = 0; i <= n; ++i) {
                    const auto k = static_cast<std::size_t>(j * (n + 1) + i);
                    DrawBatch::Put(v[k], at(static_cast<float>(i) / n, static_cast<float>(j) / n), 0, 0,
                                   Multiply(gradient->colors[k], c));
                }
            return;
        }
    // the texture's state follows the whole picture's size on screen, as if nothing were trimmed
    const Area whole = frame.view.QuadArea(p0, p1, p2, p3);
    const float texelsPerPixel = TexelsPerPixel(sprite->width * sprite->height, whole.whole);
    // Only the inked part is drawn: the clear rest would blend to the very
    // pixels under it. Widened by what filtering from smaller mipmap levels
    // (up to two for a texel per pixel shrunk) may still reach.
    const Sprite::Ink& ink = InkOf(*sprite);
    if (!(ink.x1 > ink.x0 && ink.y1 > ink.y0)) return;
    // At one texel per pixel the margin is 6, so ink from 20 to 40 in a sprite 100 wide is drawn
    // from 0.14 to 0.46. The clamps keep the quad within the sprite.
    const float margin = 2 + 4 * texelsPerPixel;
    const float fx0 = std::max(0.0f, (ink.x0 - margin) / sprite->width),
                fx1 = std::min(1.0f, (ink.x1 + margin) / sprite->width);
    const float fy0 = std::max(0.0f, (ink.y0 - margin) / sprite->height),
                fy1 = std::min(1.0f, (ink.y1 + margin) / sprite->height);
    // a sprite with ink up to its edges keeps its very corners
    const Vector3 q0 = at(fx0, fy0), q1 = at(fx1, fy0), q2 = at(fx1, fy1), q3 = at(fx0, fy1);
    // Cut by the same fractions as the corners, so trimming neither shifts nor stretches the
    // picture.
    const float tu0 = Mix(u0, u1, fx0), tu1 = Mix(u0, u1, fx1), tv0 = Mix(v0, v1, fy0), tv1 = Mix(v0, v1, fy1);
    frame.CountQuad(q0, q1, q2, q3);
    _batch.Use(frame.textures.Get(sprite->texture, texelsPerPixel, !whole.even), frame.depthTests && DepthTestOf(s),
               false);
    BatchVertex* v = _batch.AddQuad();
    DrawBatch::Put(v[0], q0, tu0, tv0, c);
    DrawBatch::Put(v[1], q1, tu1, tv0, c);
    DrawBatch::Put(v[2], q2, tu1, tv1, c);
    DrawBatch::Put(v[3], q3, tu0, tv1, c);
}

void BlendedPass::BatchText(GlFrame& frame, const TextMesh& t, const Matrix4& m) {
    const std::vector<GlyphQuad>& quads = t.Layout();
    if (quads.empty()) return;
    // Falls back to the default font, which may itself be missing; then the text draws nothing.
    const Font* font = t.font ? t.font.get() : Font::Default().get();
    if (!font) return;
    GlyphAtlas& atlas = AtlasFor(*font, t.fontSize);
    const Color c = Multiply(t.color, MaterialColor(t));
    const bool depthTest = frame.depthTests && DepthTestOf(t);
    for (const GlyphQuad& q : quads) {
        const GlyphAtlas::Glyph& g = atlas.Find(q.codePoint);
        // A glyph without ink needs no quad, and the layout has already placed those after it.
        if (!g.ink) continue;
        // Chosen glyph by glyph, as one text's glyphs may lie on different textures.
        _batch.Use(g.texture, depthTest, false);
        const Vector3 p0 = Point(m, q.x0, q.y0, 0), p1 = Point(m, q.x1, q.y0, 0), p2 = Point(m, q.x1, q.y1, 0),
                      p3 = Point(m, q.x0, q.y1, 0);
        frame.CountQuad(p0, p1, p2, p3);
        BatchVertex* v = _batch.AddQuad();
        DrawBatch::Put(v[0], p0, g.u0, g.v0, c);
        DrawBatch::Put(v[1], p1, g.u1, g.v0, c);
        DrawBatch::Put(v[2], p2, g.u1, g.v1, c);
        DrawBatch::Put(v[3], p3, g.u0, g.v1, c);
    }
}

void BlendedPass::BatchLine(GlFrame& frame, const LineRenderer& l, const Matrix4& m) {
    const int n = l.positionCount();
    // One point has no direction, and the fraction below divides by n - 1.
    if (n < 2) return;
    const Color tint = MaterialColor(l);
    const std::vector<Vector3>& local = l.positions();
    auto at = [&](int i) {
        return l.useWorldSpace ? local[static_cast<std::size_t>(i)]
                               : Vector3(m * Vector4(local[static_cast<std::size_t>(i)], 1));
    };

    // width and colour run along the line's length, not its point count
    _lineLengths.resize(static_cast<std::size_t>(n));
    // A running length: points at 0, 1 and 4 along a straight line get fractions 0, 0.25 and 1, so
    // a width going from 1 to 2 is 1.25 at the middle point.
    _lineLengths[0] = 0;
    for (int i = 1; i < n; ++i)
        _lineLengths[static_cast<std::size_t>(i)] =
            _lineLengths[static_cast<std::size_t>(i - 1)] + glm::length(at(i) - at(i - 1));
    const float total = _lineLengths.back();

    // made aside first: the texture's filter depends on the strip's size on screen
    _scratch.resize(static_cast<std::size_t>(2 * n));
    BatchVertex* v = _scratch.data();
    // Used only if the first point has no usable side of its own.
    Vector3 lastSide(0, 1, 0);
    for (int i = 0; i < n; ++i) {
        const Vector3 p = at(i);
        // Taken across both neighbours, so a corner's side lies between those of its two segments;
        // the end points use their one segment.
        const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0));
        const Vector3 toCamera = frame.view.orthographic ? -frame.view.forward : frame.view.position - p;
        // Perpendicular to both the line and the view, which turns the strip's flat face to the
        // camera.
        Vector3 side = glm::cross(tangent, toCamera);
        const float len = glm::length(side);
        // a point where the line runs straight at the camera keeps the previous side
        side = len > 1e-8f ? side / len : lastSide;
        lastSide = side;
        // When all points coincide the length is zero, and the point's index gives the fraction
        // instead.
        const float f = total > 0 ? _lineLengths[static_cast<std::size_t>(i)] / total : static_cast<float>(i) / (n - 1);
        const float half = 0.5f * Math::Lerp(l.startWidth, l.endWidth, f);
        const Color c = Multiply(Color::Lerp(l.startColor, l.endColor, f), tint);
        DrawBatch::Put(v[2 * i], p + side * half, f, 0, c);
        DrawBatch::Put(v[2 * i + 1], p - side * half, f, 1, c);
    }
    // the texture runs once along the whole strip
    float whole = 0;
    auto corner = [&](int i) { return Vector3(v[i].x, v[i].y, v[i].z); };
    // The last two corners are swapped from strip order to go round the quad's edge; taken as
    // stored, the outline would cross itself.
    for (int i = 0; i + 1 < n; ++i)
        whole += frame.CountQuad(corner(2 * i), corner(2 * i + 1), corner(2 * i + 3), corner(2 * i + 2)).whole;
    const TexturePtr& texture = MainTexture(l);
    _batch.Use(frame.textures.Get(texture, TexelsPerPixel(TexelsOf(texture.get()), whole)),
               frame.depthTests && DepthTestOf(l), false);
    std::copy(_scratch.begin(), _scratch.end(), _batch.AddStrip(n));
}

void BlendedPass::BatchParticles(GlFrame& frame, const ParticleSystem& ps) {
    const int n = ps.particleCount();
    const Color tint = MaterialColor(ps);
    const Particle* particles = ps.particles();
    // made aside first: the texture's filter follows the smallest particle on screen
    _scratch.clear();
    // Zero stands for none measured yet.
    float smallest = 0;
    bool even = true;
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const Color c = Multiply(ps.ColorAt(p), tint);
        // Skipped before it is measured, so a faded particle has no say in the texture's filter.
        if (DrawBatch::Invisible(c.a)) continue;
        const float a = p.rotation * Math::Deg2Rad, half = p.size * 0.5f;
        const float cs = std::cos(a) * half, sn = std::sin(a) * half;
        // the quad's axes: the camera's right and up turned by the particle's rotation
        const Vector3 ax = frame.view.right * cs + frame.view.up * sn;
        const Vector3 ay = frame.view.up * cs - frame.view.right * sn;
        const Vector3 p0 = p.position - ax - ay, p1 = p.position + ax - ay, p2 = p.position + ax + ay,
                      p3 = p.position - ax + ay;
        const Area area = frame.CountQuad(p0, p1, p2, p3);
        const float whole = area.whole;
        even = even && area.even;
        // Areas below one pixel are ignored: of 0.3, 40 and 9 the smallest is 9. If none reaches a
        // pixel it stays 0.
        if (whole >= 1 && (smallest == 0 || whole < smallest)) smallest = whole;
        _scratch.resize(_scratch.size() + 4);
        // Taken after the resize, which may move the whole buffer.
        BatchVertex* v = &_scratch[_scratch.size() - 4];
        DrawBatch::Put(v[0], p0, 0, 0, c);
        DrawBatch::Put(v[1], p1, 1, 0, c);
        DrawBatch::Put(v[2], p2, 1, 1, c);
        DrawBatch::Put(v[3], p3, 0, 1, c);
    }
    // With nothing visible, no texture is asked for and no run is opened.
    if (_scratch.empty()) return;
    const TexturePtr& texture = MainTexture(ps);
    _batch.Use(frame.textures.Get(texture, TexelsPerPixel(TexelsOf(texture.get()), smallest), !even),
               frame.depthTests && DepthTestOf(ps), false);
    for (std::size_t i = 0; i < _scratch.size(); i += 4) std::copy_n(&_scratch[i], 4, _batch.AddQuad());
}

}  // namespace Engine

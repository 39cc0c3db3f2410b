#include "platform/window/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace Engine {
namespace {

// frames between sweeps of GPU copies whose textures and meshes are gone
constexpr std::uint64_t SweepInterval = 300;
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
// bodies are drawn between their last two physics steps, and what they carry with them
Matrix4 DrawnMatrix(const Transform& t) { return t.gameObject().scene().physics().RenderMatrix(t); }
// what the batch writes for this alpha; 0 leaves every pixel as it was
bool Clear(float alpha) { return DrawBatch::Byte(alpha) == 0; }
// how many texels a draw shows per screen pixel, along one axis; 0 when too small to tell
float TexelsPerPixel(float texels, float pixels) { return pixels >= 1 && texels > 0 ? std::sqrt(texels / pixels) : 0.0f; }
float TexelsOf(const Texture* t) { return t ? static_cast<float>(t->width) * static_cast<float>(t->height) : 0.0f; }

// FNV-1a over what may change how the picture behind a menu looks
struct Signature {
    std::uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t bytes) {
        const auto* b = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < bytes; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        static_assert(!std::is_pointer_v<T>, "a pointer is added by Identity");
        Add(&v, sizeof v);
    }
    // which object it is, not what it holds
    void Identity(const void* p) { Add(reinterpret_cast<std::uintptr_t>(p)); }
};

// between a and b, exactly a at 0 and exactly b at 1
template <typename T>
T Mix(const T& a, const T& b, float f) { return a * (1 - f) + b * f; }

// The texels of a sprite's region with any ink, and one texel around it
// (what bilinear filtering reaches from outside the region), looked for once
// per version of the texture's pixels. Whole for textures that repeat, whose
// filtering wraps around to the far edge, and for those with no pixels on the CPU.
const Sprite::Ink& InkOf(const Sprite& s) {
    const Texture* t = s.texture.get();
    Sprite::Ink& ink = s.ink;
    if (t && ink.version == t->version) return ink;
    ink = {0, 0, s.width, s.height, t ? t->version : 0};
    if (!t || t->repeat || t->rgba.size() != static_cast<std::size_t>(t->width) * t->height * 4) return ink;
    const int x0 = std::max(0, static_cast<int>(std::floor(s.x)) - 1), y0 = std::max(0, static_cast<int>(std::floor(s.y)) - 1);
    const int x1 = std::min(t->width, static_cast<int>(std::ceil(s.x + s.width)) + 1);
    const int y1 = std::min(t->height, static_cast<int>(std::ceil(s.y + s.height)) + 1);
    int lx = x1, ly = y1, hx = x0 - 1, hy = y0 - 1;
    for (int y = y0; y < y1; ++y) {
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
    if (hx < lx) ink = {0, 0, 0, 0, t->version};
    else ink = {lx - s.x, ly - s.y, hx + 1 - s.x, hy + 1 - s.y, t->version};
    return ink;
}

constexpr float NearW = 1e-5f;

// The widest spread of depth, farthest over nearest, across which a draw still
// counts as even: the shrink, and so the mipmap level, changes by at most a
// sixth of a level over it (2^(1/6)).
constexpr float EvenDepthRatio = 1.1225f;
bool Even(float nearW, float farW) { return nearW > NearW && farW <= nearW * EvenDepthRatio; }

// opaque meshes up to this many vertices share a draw with others of their material:
// moving them on the CPU costs less than a draw call; larger ones are drawn alone
constexpr std::size_t MaxMergedVertices = 1024;
// position 3, normal 3, uv 2, colour 4, as GlMeshCache lays them out
constexpr std::size_t MergedFloats = GlMeshCache::FloatsPerVertex;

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

// drawn a little larger than the box the renderer reports: the physics pose and
// the edge of the view never disagree by enough to make something pop
constexpr float CullMargin = 0.02f, CullMarginMin = 0.05f;

}  // namespace

GlRenderer::~GlRenderer() {
    if (_queries[0]) glDeleteQueries(2, _queries);
    if (_picture.framebuffer) glDeleteFramebuffers(1, &_picture.framebuffer);
    if (_picture.texture) glDeleteTextures(1, &_picture.texture);
    if (_mergedVao) glDeleteVertexArrays(1, &_mergedVao);
    if (_mergedVbo) glDeleteBuffers(1, &_mergedVbo);
    if (_mergedEbo) glDeleteBuffers(1, &_mergedEbo);
}

bool GlRenderer::Init(bool gles) {
    if (!_shader.Build(gles)) return false;
    _textures.Init();
    _batch.Init();
    glGenVertexArrays(1, &_mergedVao);
    glGenBuffers(1, &_mergedVbo);
    glGenBuffers(1, &_mergedEbo);
    glBindVertexArray(_mergedVao);
    glBindBuffer(GL_ARRAY_BUFFER, _mergedVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _mergedEbo);
    // merged meshes keep the mesh cache's vertex
    GlMeshCache::DescribeVertex();
    glBindVertexArray(0);
    _mergedVertices.reserve(MaxMergedVertices * MergedFloats * 8);
    _mergedIndices.reserve(MaxMergedVertices * 3 * 8);
    if (!gles) glGenQueries(2, _queries);
    _cameraOrder.reserve(8);
    _opaque.reserve(512);
    _blended.reserve(4096);
    _models.reserve(4096);
    _drawn.reserve(4096);
    _commands.reserve(256);
    _scratch.reserve(4096);
    _ready = true;
    return true;
}

GlyphAtlas& GlRenderer::AtlasFor(const Font& font, int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinGlyphPixels, MaxGlyphPixels);
    for (auto& a : _atlases)
        if (&a->font() == &font && a->requestedSize() == pixelSize) return *a;
    _atlases.push_back(std::make_unique<GlyphAtlas>(font, pixelSize));
    return *_atlases.back();
}

bool GlRenderer::Drew(const Renderer& r) const { return std::find(_drawn.begin(), _drawn.end(), &r) != _drawn.end(); }

void GlRenderer::Render(int width, int height) {
    _stats = FrameStats{};
    _drawn.clear();
    _boundTexture = 0;
    if (!_ready) return;
    _stats.screenPixels = static_cast<double>(width) * static_cast<double>(height);
    // last frame's count: swapped since, so it is done or nearly
    const GLuint query = _queries[_frames % 2], previous = _queries[(_frames + 1) % 2];
    if (previous && _frames > 0) {
        GLuint64 passed = 0;
        glGetQueryObjectui64v(previous, GL_QUERY_RESULT, &passed);
        _stats.shaded = static_cast<double>(passed);
    }
    if (query) glBeginQuery(GL_SAMPLES_PASSED, query);
    ++_frames;
    if (_frames % SweepInterval == 0) {
        _textures.Sweep();
        _meshes.Sweep();
    }

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_screenFramebuffer);
    const auto& cameras = Camera::All();
    if (cameras.empty()) {
        // nothing looks at the scene: show black rather than last frame's leftovers
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (query) glEndQuery(GL_SAMPLES_PASSED);
        return;
    }
    _cameraOrder.clear();
    for (std::size_t i = 0; i < cameras.size(); ++i) _cameraOrder.emplace_back(cameras[i]->depth, i);
    std::sort(_cameraOrder.begin(), _cameraOrder.end());
    // a camera clearing the colour of the whole screen (a splash over the game) hides every one before it
    for (std::size_t k = _cameraOrder.size(); k-- > 1;) {
        const Camera& c = *cameras[_cameraOrder[k].second];
        const ViewRect& r = c.rect;
        if (c.clearFlags == CameraClear::SolidColor && r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1) {
            _stats.hidden = static_cast<int>(k);
            _cameraOrder.erase(_cameraOrder.begin(), _cameraOrder.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    HoldFor(width, height);

    _shader.Use();
    _shader.SetLight(lighting.towardLight, lighting.color, lighting.ambient);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // with the picture shown, the cameras before the holding one are in it
    bool behind = _hold.show;
    if (_hold.show) ShowPicture();
    for (const auto& [depth, index] : _cameraOrder) {
        (void)depth;
        if (cameras[index] == _hold.camera) behind = false;
        if (behind) continue;
        RenderCamera(*cameras[index], width, height);
        ++_stats.cameras;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (query) glEndQuery(GL_SAMPLES_PASSED);
}

void GlRenderer::RenderCamera(const Camera& camera, int width, int height) {
    // the viewport rect in pixels, clamped to the screen as Camera does
    const ViewRect& r = camera.rect;
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), x1 = std::clamp(r.x + r.width, 0.0f, 1.0f);
    const float y0 = std::clamp(r.y, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    const int px = static_cast<int>(std::lround(x0 * width)), py = static_cast<int>(std::lround(y0 * height));
    const int pw = static_cast<int>(std::lround(x1 * width)) - px, ph = static_cast<int>(std::lround(y1 * height)) - py;
    if (pw <= 0 || ph <= 0) return;
    glViewport(px, py, pw, ph);
    glScissor(px, py, pw, ph);

    const Matrix4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const Transform& t = camera.transform();
    _view.position = t.position();
    _view.forward = t.forward();
    _view.right = t.right();
    _view.up = t.up();
    _view.orthographic = camera.orthographic;
    // the view's six planes (left, right, bottom, top, near, far), inside where n.p + d >= 0
    const glm::mat4 m = glm::transpose(viewProjection);
    _view.planes[0] = m[3] + m[0];
    _view.planes[1] = m[3] - m[0];
    _view.planes[2] = m[3] + m[1];
    _view.planes[3] = m[3] - m[1];
    _view.planes[4] = m[3] + m[2];
    _view.planes[5] = m[3] - m[2];
    _view.viewProjection = viewProjection;
    _view.width = static_cast<float>(pw);
    _view.height = static_cast<float>(ph);
    _view.pixelsPerUnit = 0.5f * _view.height * std::abs(camera.projectionMatrix()[1][1]);

    _shader.SetViewProjection(viewProjection);
    Collect(camera);

    // depth matters only where opaque meshes write it; the picture already holds this camera's clear colour
    const bool held = &camera == _hold.camera, shown = held && _hold.show;
    const bool clears = camera.clearFlags != CameraClear::Nothing;
    _depthTests = !clears || !_opaque.empty();
    GLbitfield clear = clears && !_opaque.empty() ? GL_DEPTH_BUFFER_BIT : 0;
    if (camera.clearFlags == CameraClear::SolidColor && !shown) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (clear) {
        glDepthMask(GL_TRUE);
        glClear(clear);
        if (clear & GL_DEPTH_BUFFER_BIT) ++_stats.depthClears;
    }
    // under the picture the opaque meshes only lay down the depth the live things test against
    if (shown) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawOpaque();
    if (shown) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    DrawBlended(held);
}

void GlRenderer::HoldFor(int width, int height) {
    _hold = Hold{};
    const Backdrop* backdrop = Backdrop::Current();
    const auto& cameras = Camera::All();
    const auto drawn = [&](const Camera* c) {
        return std::any_of(_cameraOrder.begin(), _cameraOrder.end(), [&](const auto& o) { return cameras[o.second] == c; });
    };
    if (!backdrop || !_picture.works || !drawn(backdrop->camera)) return;
    _hold.camera = backdrop->camera;
    _hold.layer = SortingLayers::Order(backdrop->sortingLayerName);
    _hold.order = backdrop->sortingOrder;
    _hold.signature = SignatureBehind();
    if (_picture.generation == Backdrop::generation() && _picture.signature == _hold.signature &&
        _picture.width == width && _picture.height == height) {
        _hold.show = true;
        _stats.pictureShown = true;
        return;
    }
    _hold.take = true;
    if (_picture.width == width && _picture.height == height) return;
    if (!_picture.framebuffer) {
        glGenFramebuffers(1, &_picture.framebuffer);
        glGenTextures(1, &_picture.texture);
    }
    glBindTexture(GL_TEXTURE_2D, _picture.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _picture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    _picture.width = complete ? width : 0;
    _picture.height = complete ? height : 0;
    // without a picture to draw into, every frame is drawn whole
    if (!complete) _hold = Hold{};
}

// Everything that decides how the picture looks: the cameras drawn into it,
// and the pose, colour and content of each renderer they show. A thing still
// fading or moving behind a menu as it opens changes it, and the picture is
// taken again until all of it holds still.
std::uint64_t GlRenderer::SignatureBehind() const {
    Signature sum;
    std::uint32_t mask = 0;
    for (const auto& [depth, index] : _cameraOrder) {
        const Camera& c = *Camera::All()[index];
        const Matrix4 viewProjection = c.projectionMatrix() * c.viewMatrix();
        sum.Identity(&c);
        sum.Add(viewProjection);
        sum.Add(c.rect);
        sum.Add(c.clearFlags);
        sum.Add(c.backgroundColor);
        sum.Add(c.cullingMask);
        mask |= c.cullingMask;
        (void)depth;
        if (&c == _hold.camera) break;
    }
    for (const Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        const int sortingLayer = SortingLayers::Order(r->sortingLayerName);
        const MaterialPtr& material = r->drawnMaterial();
        const bool opaqueMesh = dynamic_cast<const MeshRenderer*>(r) && !(material && material->transparent);
        // in front of the cut on the holding camera alone: drawn live, not in the picture
        const bool holderOnly = !(((mask & ~_hold.camera->cullingMask) >> layer) & 1u);
        if (holderOnly && !opaqueMesh && !_hold.Behind(sortingLayer, r->sortingOrder)) continue;
        sum.Identity(r);
        sum.Add(sortingLayer);
        sum.Add(r->sortingOrder);
        sum.Add(DrawnMatrix(r->transform()));
        if (material) {
            sum.Identity(material.get());
            sum.Add(material->color);
            sum.Identity(material->mainTexture.get());
            if (material->mainTexture) sum.Add(material->mainTexture->version);
            sum.Add(material->mainTextureOffset);
            sum.Add(material->mainTextureScale);
        }
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
            if (const MeshFilter* filter = mesh->GetComponent<MeshFilter>()) sum.Identity(filter->mesh.get());
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) {
            sum.Identity(sprite->sprite.get());
            sum.Add(sprite->color);
            sum.Add(sprite->flipX);
            sum.Add(sprite->flipY);
            if (sprite->sprite && sprite->sprite->texture) sum.Add(sprite->sprite->texture->version);
        } else if (const auto* text = dynamic_cast<const TextMesh*>(r)) {
            sum.Add(text->text().data(), text->text().size());
            sum.Add(text->color);
            sum.Identity(text->font.get());
            sum.Add(text->fontSize);
            sum.Add(text->characterSize);
            sum.Add(text->lineSpacing);
            sum.Add(text->anchor);
            sum.Add(text->alignment);
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
            sum.Add(line->positions().data(), line->positions().size() * sizeof(Vector3));
            sum.Add(line->startWidth);
            sum.Add(line->endWidth);
            sum.Add(line->startColor);
            sum.Add(line->endColor);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(r)) {
            sum.Add(particles->particles(), static_cast<std::size_t>(particles->particleCount()) * sizeof(Particle));
        }
    }
    return sum.value;
}

// A driver that cannot copy between the screen and the picture (a
// multisampled screen, say) draws every frame whole from then on. Asked only
// around the first copies after a picture is taken: a browser answers
// glGetError by a round trip.
bool GlRenderer::CopiedFine() {
    if (glGetError() == GL_NO_ERROR) return true;
    _picture.works = false;
    Log::Line("GlRenderer: the screen cannot be copied to or from a picture here; menus draw what lies behind them every frame");
    return false;
}

void GlRenderer::TakePicture() {
    while (glGetError() != GL_NO_ERROR) {
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _picture.framebuffer);
    glBlitFramebuffer(0, 0, _picture.width, _picture.height, 0, 0, _picture.width, _picture.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    glEnable(GL_SCISSOR_TEST);
    _hold.take = false;
    if (!CopiedFine()) return;
    _picture.generation = Backdrop::generation();
    _picture.signature = _hold.signature;
    _picture.checked = false;
    ++_picture.taken;
    _stats.pictureTaken = true;
}

void GlRenderer::ShowPicture() {
    if (!_picture.checked) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    glBlitFramebuffer(0, 0, _picture.width, _picture.height, 0, 0, _picture.width, _picture.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    glEnable(GL_SCISSOR_TEST);
    _stats.fragments += _stats.screenPixels;
    if (!_picture.checked) _picture.checked = CopiedFine();
}

bool GlRenderer::Visible(const Vector3& c, const Vector3& e) const {
    for (const Vector4& p : _view.planes) {
        const Vector3 n(p);
        if (glm::dot(n, c) + glm::dot(glm::abs(n), e) + p.w < 0) return false;
    }
    return true;
}

GlRenderer::Area GlRenderer::CountQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const Area area = QuadArea(a, b, c, d);
    _stats.fragments += area.clipped;
    return area;
}

GlRenderer::Area GlRenderer::QuadArea(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) const {
    Vector4 bufA[12], bufB[12];
    const Vector3* corners[4] = {&a, &b, &c, &d};
    bool inFront = true;
    float nearW = 1e30f, farW = 0;
    for (int i = 0; i < 4; ++i) {
        bufA[i] = _view.viewProjection * Vector4(*corners[i], 1.0f);
        inFront = inFront && bufA[i].w > NearW;
        nearW = std::min(nearW, bufA[i].w);
        farW = std::max(farW, bufA[i].w);
    }
    const float toPixels = 0.25f * _view.width * _view.height;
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

GlRenderer::Area GlRenderer::BoxArea(const Bounds& b) const {
    const Vector3 lo = b.min(), hi = b.max();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, nearW = 1e30f, farW = 0;
    bool inFront = true;
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = _view.viewProjection * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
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
    const float toPixels = 0.25f * _view.width * _view.height;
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

const Mesh& GlRenderer::DetailFor(const Mesh& mesh, const Matrix4& model, const Vector3& center) const {
    if (!mesh.coarser || !(mesh.coarserBelowPixels > 0)) return mesh;
    const float w = (_view.viewProjection * Vector4(center, 1.0f)).w;
    if (!(w > NearW)) return mesh;
    // the model's largest scale: a unit of the mesh spans that many world units at most
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    return _view.pixelsPerUnit * scale / w < mesh.coarserBelowPixels ? *mesh.coarser : mesh;
}

float GlRenderer::DepthOf(const Vector3& center) const {
    const Vector3 d = center - _view.position;
    const float depth = _view.orthographic ? glm::dot(d, _view.forward) : glm::dot(d, d);
    // a NaN would break the sort's ordering; an object at a broken position sorts as near
    return std::isfinite(depth) ? depth : 0.0f;
}

void GlRenderer::Collect(const Camera& camera) {
    const bool held = &camera == _hold.camera && _hold.show;
    _opaque.clear();
    _blended.clear();
    _models.clear();
    const auto& all = Renderer::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) continue;

        const MaterialPtr& material = r->drawnMaterial();
        const float materialAlpha = material ? material->color.a : 1.0f;
        Kind kind;
        const GlMeshCache::GpuMesh* gpu = nullptr;
        // the alpha the renderer's brightest pixel is drawn with, before its texture
        float alpha = materialAlpha;
        if (dynamic_cast<MeshRenderer*>(r)) {
            const MeshFilter* filter = r->GetComponent<MeshFilter>();
            if (!filter || !filter->mesh) continue;
            kind = Kind::Mesh;
            gpu = _meshes.Get(filter->mesh);
            if (!gpu) continue;
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            kind = Kind::Sprite;
            alpha *= sprite->color.a;
        } else if (auto* text = dynamic_cast<TextMesh*>(r)) {
            kind = Kind::Text;
            alpha *= text->color.a;
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            kind = Kind::Line;
            alpha *= std::max(line->startColor.a, line->endColor.a);
        } else if (dynamic_cast<ParticleSystem*>(r)) {
            kind = Kind::Particles;
            if (static_cast<ParticleSystem*>(r)->particleCount() == 0) continue;
        } else {
            continue;
        }
        const bool opaque = kind == Kind::Mesh && !(material && material->transparent);
        const int sortingLayer = SortingLayers::Order(r->sortingLayerName);
        // under the picture: neither drawn nor sorted
        if (!opaque && held && _hold.Behind(sortingLayer, r->sortingOrder)) continue;
        // blending with alpha 0 changes no pixel (the batch rounds alpha to bytes, meshes take it as is)
        if (!opaque && (kind == Kind::Mesh ? !(alpha > 0) : Clear(alpha))) {
            ++_stats.invisible;
            continue;
        }

        // the pose it is drawn at, and its box moved there from the one its transform gives
        Bounds b = r->bounds();
        Matrix4 model(1.0f);
        const bool worldSpace = kind == Kind::Particles || (kind == Kind::Line && static_cast<LineRenderer*>(r)->useWorldSpace);
        if (!worldSpace) {
            model = DrawnMatrix(r->transform());
            const Matrix4 placed = r->transform().localToWorldMatrix();
            if (model != placed) b = b.Transformed(model * glm::inverse(placed));
        }
        if (!Visible(b.center, b.extents + glm::abs(b.extents) * CullMargin + CullMarginMin)) {
            ++_stats.culled;
            continue;
        }
        const auto modelIndex = static_cast<std::uint32_t>(_models.size());
        _models.push_back(model);
        _drawn.push_back(r);
        const Area area = kind == Kind::Mesh ? BoxArea(b) : Area{};
        const Mesh* cpu = nullptr;
        if (kind == Kind::Mesh) {
            const MeshPtr& mesh = r->GetComponent<MeshFilter>()->mesh;
            cpu = &DetailFor(*mesh, model, b.center);
            if (cpu != mesh.get()) {
                if (const GlMeshCache::GpuMesh* coarse = _meshes.Get(mesh->coarser)) {
                    gpu = coarse;
                    ++_stats.coarser;
                } else {
                    cpu = mesh.get();
                }
            }
        }
        if (opaque) {
            _opaque.push_back({static_cast<MeshRenderer*>(r), gpu, cpu, material.get(), DepthOf(b.center), 0, modelIndex, area});
            continue;
        }
        _blended.push_back({r, kind, sortingLayer, r->sortingOrder, DepthOf(b.center),
                            static_cast<std::uint32_t>(i), gpu, modelIndex, area});
    }
}

void GlRenderer::DrawMesh(const GlMeshCache::GpuMesh& mesh, const Material* material,
                          const Matrix4& model, const Area& area, bool blended) {
    static const Material fallback;
    const Material& m = material ? *material : fallback;
    _shader.SetModel(model);
    _shader.SetColor(m.color);
    _shader.SetUvTransform(m.mainTextureScale, m.mainTextureOffset);
    _shader.SetLit(m.shader == ShaderKind::Lit);
    const float texels = mesh.uvArea * std::abs(m.mainTextureScale.x * m.mainTextureScale.y) * TexelsOf(m.mainTexture.get());
    BindTexture(_textures.Get(m.mainTexture, TexelsPerPixel(texels, area.whole), !area.even));
    _stats.fragments += area.clipped;
    if (m.depthTest && _depthTests) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(!blended && m.depthWrite ? GL_TRUE : GL_FALSE);
    // a mirroring scale turns the triangles' winding around
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
    _stats.triangles += mesh.indexCount / 3;
}

void GlRenderer::BindTexture(GLuint texture) {
    if (texture == _boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    _boundTexture = texture;
    ++_stats.textureBinds;
}

bool GlRenderer::Mergeable(const Opaque& o) const {
    return o.cpu && o.cpu->vertices.size() <= MaxMergedVertices && o.cpu->indices.size() % 3 == 0;
}

void GlRenderer::DrawOpaque() {
    std::sort(_opaque.begin(), _opaque.end(), [](const Opaque& a, const Opaque& b) { return a.depth < b.depth; });
    // one material's meshes together, the groups front to back by their nearest mesh
    // (what the depth test spares most), each group front to back
    for (std::uint32_t i = 0; i < _opaque.size(); ++i) {
        _opaque[i].group = i;
        for (std::uint32_t j = 0; j < i; ++j)
            if (_opaque[j].material == _opaque[i].material) {
                _opaque[i].group = _opaque[j].group;
                break;
            }
    }
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Opaque& a, const Opaque& b) { return a.group < b.group; });
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (std::size_t i = 0; i < _opaque.size();) {
        // the small meshes of this material next to each other
        std::size_t end = i;
        while (end < _opaque.size() && _opaque[end].group == _opaque[i].group && Mergeable(_opaque[end])) ++end;
        if (end - i >= 2) {
            DrawMerged(i, end);
            i = end;
            continue;
        }
        const Opaque& o = _opaque[i];
        DrawMesh(*o.mesh, o.material, _models[o.model], o.area, false);
        ++i;
    }
}

void GlRenderer::DrawMerged(std::size_t first, std::size_t end) {
    _mergedVertices.clear();
    _mergedIndices.clear();
    static const Material fallback;
    const Material& m = _opaque[first].material ? *_opaque[first].material : fallback;
    GLuint texture = _textures.white();
    bool even = true;
    for (std::size_t k = first; k < end; ++k) {
        const Opaque& o = _opaque[k];
        const Mesh& mesh = *o.cpu;
        const Matrix4& model = _models[o.model];
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const std::size_t n = mesh.vertices.size();
        const bool normals = mesh.normals.size() == n, uv = mesh.uv.size() == n, colors = mesh.colors.size() == n;
        const auto base = static_cast<std::uint32_t>(_mergedVertices.size() / MergedFloats);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p(model * Vector4(mesh.vertices[i], 1.0f));
            const Vector3 nn = normalMatrix * (normals ? mesh.normals[i] : Vector3(0, 0, -1));
            const Vector2 t = uv ? mesh.uv[i] : Vector2(0, 0);
            const Color c = colors ? mesh.colors[i] : Color::White();
            _mergedVertices.insert(_mergedVertices.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        // a mirroring pose turns the triangles' winding around; triangles naming missing vertices are left out
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            if (mirrored) _mergedIndices.insert(_mergedIndices.end(), {base + a, base + c, base + b});
            else _mergedIndices.insert(_mergedIndices.end(), {base + a, base + b, base + c});
        }
        const float texels = o.mesh->uvArea * std::abs(m.mainTextureScale.x * m.mainTextureScale.y) * TexelsOf(m.mainTexture.get());
        even = even && o.area.even;
        // one texture state serves the whole draw: blended levels once any of it needs them
        texture = _textures.Get(m.mainTexture, TexelsPerPixel(texels, o.area.whole), !even);
        _stats.fragments += o.area.clipped;
        ++_stats.mergedMeshes;
    }
    if (_mergedIndices.empty()) return;
    glBindVertexArray(_mergedVao);
    glBindBuffer(GL_ARRAY_BUFFER, _mergedVbo);
    const std::size_t vbytes = _mergedVertices.size() * sizeof(float), ibytes = _mergedIndices.size() * sizeof(std::uint32_t);
    // fresh storage each frame, so the driver need not wait for last frame's draw
    if (vbytes > _mergedVboBytes) _mergedVboBytes = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mergedVboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), _mergedVertices.data());
    if (ibytes > _mergedEboBytes) _mergedEboBytes = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mergedEboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), _mergedIndices.data());

    _shader.SetModel(Matrix4(1.0f));
    _shader.SetColor(m.color);
    _shader.SetUvTransform(m.mainTextureScale, m.mainTextureOffset);
    _shader.SetLit(m.shader == ShaderKind::Lit);
    BindTexture(texture);
    if (m.depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    glFrontFace(GL_CCW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_mergedIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(_mergedIndices.size() / 3);
}

void GlRenderer::BatchState() {
    _shader.SetModel(Matrix4(1.0f));
    _shader.SetColor(Color::White());
    _shader.SetUvTransform({1, 1}, {0, 0});
    _shader.SetLit(false);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void GlRenderer::DrawBlended(bool held) {
    // a picture to take is taken at the cut even when nothing is drawn after it
    bool take = held && _hold.take;
    if (_blended.empty()) {
        if (take) TakePicture();
        return;
    }
    std::sort(_blended.begin(), _blended.end(), [](const Blended& a, const Blended& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });

    // the first of the blended list in front of the cut: those before it go into the picture
    std::uint32_t live = 0;
    if (take)
        while (live < _blended.size() && _hold.Behind(_blended[live].layer, _blended[live].order)) ++live;

    _batch.Clear();
    _commands.clear();
    for (std::uint32_t i = 0; i < _blended.size(); ++i) {
        const Blended& b = _blended[i];
        // no run of the batch crosses the cut
        if (take && i == live) _batch.Break();
        const std::size_t runsBefore = _batch.runs().size();
        switch (b.kind) {
            case Kind::Mesh:
                _commands.push_back({-1, i});
                _batch.Break();
                continue;
            case Kind::Sprite: BatchSprite(*static_cast<const SpriteRenderer*>(b.renderer), _models[b.model]); break;
            case Kind::Text: BatchText(*static_cast<const TextMesh*>(b.renderer), _models[b.model]); break;
            case Kind::Line: BatchLine(*static_cast<const LineRenderer*>(b.renderer), _models[b.model]); break;
            case Kind::Particles: BatchParticles(*static_cast<const ParticleSystem*>(b.renderer)); break;
        }
        for (std::size_t r = runsBefore; r < _batch.runs().size(); ++r) _commands.push_back({static_cast<int>(r), i});
    }
    _batch.Upload();
    _stats.batchVertices += static_cast<int>(_batch.vertexCount());
    // making glyphs binds their pages
    _boundTexture = 0;

    glEnable(GL_BLEND);
    BatchState();
    bool batchState = true;
    for (const Command& c : _commands) {
        if (take && c.blended >= live) {
            TakePicture();
            take = false;
        }
        if (c.run >= 0) {
            if (!batchState) {
                BatchState();
                batchState = true;
            }
            _batch.Draw(static_cast<std::size_t>(c.run));
            const DrawBatch::Run& run = _batch.runs()[static_cast<std::size_t>(c.run)];
            _stats.triangles += static_cast<int>(run.indexCount / 3);
            // the batch binds its run's texture itself
            const GLuint texture = run.texture;
            if (texture != _boundTexture) ++_stats.textureBinds;
            _boundTexture = texture;
            ++_stats.drawCalls;
            continue;
        }
        const Blended& b = _blended[c.blended];
        glEnable(GL_CULL_FACE);
        DrawMesh(*b.mesh, b.renderer->drawnMaterial().get(),
                 _models[b.model], b.area, true);
        batchState = false;
    }
    if (take) TakePicture();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::BatchSprite(const SpriteRenderer& s, const Matrix4& m) {
    const Sprite* sprite = s.sprite.get();
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || sprite->pixelsPerUnit <= 0) return;
    const Texture* tex = sprite->texture.get();
    const Vector2 size = sprite->worldSize();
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
    const Vector3 p0 = Point(m, x0, y0, 0), p1 = Point(m, x1, y0, 0), p2 = Point(m, x1, y1, 0), p3 = Point(m, x0, y1, 0);
    // the texture's state follows the whole picture's size on screen, as if nothing were trimmed
    const Area whole = QuadArea(p0, p1, p2, p3);
    const float texelsPerPixel = TexelsPerPixel(sprite->width * sprite->height, whole.whole);
    // Only the inked part is drawn: the clear rest would blend to the very
    // pixels under it. Widened by what filtering from smaller mipmap levels
    // (up to two for a texel per pixel shrunk) may still reach.
    const Sprite::Ink& ink = InkOf(*sprite);
    if (!(ink.x1 > ink.x0 && ink.y1 > ink.y0)) return;
    const float margin = 2 + 4 * texelsPerPixel;
    const float fx0 = std::max(0.0f, (ink.x0 - margin) / sprite->width), fx1 = std::min(1.0f, (ink.x1 + margin) / sprite->width);
    const float fy0 = std::max(0.0f, (ink.y0 - margin) / sprite->height), fy1 = std::min(1.0f, (ink.y1 + margin) / sprite->height);
    // a sprite with ink up to its edges keeps its very corners
    const auto at = [&](float fx, float fy) { return Mix(Mix(p0, p1, fx), Mix(p3, p2, fx), fy); };
    const Vector3 q0 = at(fx0, fy0), q1 = at(fx1, fy0), q2 = at(fx1, fy1), q3 = at(fx0, fy1);
    const float tu0 = Mix(u0, u1, fx0), tu1 = Mix(u0, u1, fx1), tv0 = Mix(v0, v1, fy0), tv1 = Mix(v0, v1, fy1);
    CountQuad(q0, q1, q2, q3);
    _batch.Use(_textures.Get(sprite->texture, texelsPerPixel, !whole.even), _depthTests && DepthTestOf(s), false);
    BatchVertex* v = _batch.AddQuad();
    DrawBatch::Put(v[0], q0, tu0, tv0, c);
    DrawBatch::Put(v[1], q1, tu1, tv0, c);
    DrawBatch::Put(v[2], q2, tu1, tv1, c);
    DrawBatch::Put(v[3], q3, tu0, tv1, c);
}

void GlRenderer::BatchText(const TextMesh& t, const Matrix4& m) {
    const std::vector<GlyphQuad>& quads = t.Layout();
    if (quads.empty()) return;
    const Font* font = t.font ? t.font.get() : Font::Default().get();
    if (!font) return;
    GlyphAtlas& atlas = AtlasFor(*font, t.fontSize);
    const Color c = Multiply(t.color, MaterialColor(t));
    const bool depthTest = _depthTests && DepthTestOf(t);
    for (const GlyphQuad& q : quads) {
        const GlyphAtlas::Glyph& g = atlas.Find(q.codePoint);
        if (!g.ink) continue;
        _batch.Use(g.texture, depthTest, false);
        const Vector3 p0 = Point(m, q.x0, q.y0, 0), p1 = Point(m, q.x1, q.y0, 0), p2 = Point(m, q.x1, q.y1, 0),
                      p3 = Point(m, q.x0, q.y1, 0);
        CountQuad(p0, p1, p2, p3);
        BatchVertex* v = _batch.AddQuad();
        DrawBatch::Put(v[0], p0, g.u0, g.v0, c);
        DrawBatch::Put(v[1], p1, g.u1, g.v0, c);
        DrawBatch::Put(v[2], p2, g.u1, g.v1, c);
        DrawBatch::Put(v[3], p3, g.u0, g.v1, c);
    }
}

void GlRenderer::BatchLine(const LineRenderer& l, const Matrix4& m) {
    const int n = l.positionCount();
    if (n < 2) return;
    const MaterialPtr& material = l.drawnMaterial();
    const Color tint = MaterialColor(l);
    const std::vector<Vector3>& local = l.positions();
    auto at = [&](int i) { return l.useWorldSpace ? local[static_cast<std::size_t>(i)] : Vector3(m * Vector4(local[static_cast<std::size_t>(i)], 1)); };

    // width and colour run along the line's length, not its point count
    _lineLengths.resize(static_cast<std::size_t>(n));
    _lineLengths[0] = 0;
    for (int i = 1; i < n; ++i) _lineLengths[static_cast<std::size_t>(i)] = _lineLengths[static_cast<std::size_t>(i - 1)] + glm::length(at(i) - at(i - 1));
    const float total = _lineLengths.back();

    // made aside first: the texture's filter depends on the strip's size on screen
    _scratch.resize(static_cast<std::size_t>(2 * n));
    BatchVertex* v = _scratch.data();
    Vector3 lastSide(0, 1, 0);
    for (int i = 0; i < n; ++i) {
        const Vector3 p = at(i);
        const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0));
        const Vector3 toCamera = _view.orthographic ? -_view.forward : _view.position - p;
        Vector3 side = glm::cross(tangent, toCamera);
        const float len = glm::length(side);
        // a point where the line runs straight at the camera keeps the previous side
        side = len > 1e-8f ? side / len : lastSide;
        lastSide = side;
        const float f = total > 0 ? _lineLengths[static_cast<std::size_t>(i)] / total : static_cast<float>(i) / (n - 1);
        const float half = 0.5f * Math::Lerp(l.startWidth, l.endWidth, f);
        const Color c = Multiply(Color::Lerp(l.startColor, l.endColor, f), tint);
        DrawBatch::Put(v[2 * i], p + side * half, f, 0, c);
        DrawBatch::Put(v[2 * i + 1], p - side * half, f, 1, c);
    }
    // the texture runs once along the whole strip
    float whole = 0;
    auto corner = [&](int i) { return Vector3(v[i].x, v[i].y, v[i].z); };
    for (int i = 0; i + 1 < n; ++i) whole += CountQuad(corner(2 * i), corner(2 * i + 1), corner(2 * i + 3), corner(2 * i + 2)).whole;
    static const TexturePtr none;
    const TexturePtr& texture = material ? material->mainTexture : none;
    _batch.Use(_textures.Get(texture, TexelsPerPixel(TexelsOf(texture.get()), whole)), _depthTests && DepthTestOf(l), false);
    std::copy(_scratch.begin(), _scratch.end(), _batch.AddStrip(n));
}

void GlRenderer::BatchParticles(const ParticleSystem& ps) {
    const int n = ps.particleCount();
    const MaterialPtr& material = ps.drawnMaterial();
    const Color tint = MaterialColor(ps);
    const Particle* particles = ps.particles();
    // made aside first: the texture's filter follows the smallest particle on screen
    _scratch.clear();
    float smallest = 0;
    bool even = true;
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const Color c = Multiply(ps.ColorAt(p), tint);
        if (Clear(c.a)) continue;
        const float a = p.rotation * Math::Deg2Rad, half = p.size * 0.5f;
        const float cs = std::cos(a) * half, sn = std::sin(a) * half;
        // the quad's axes: the camera's right and up turned by the particle's rotation
        const Vector3 ax = _view.right * cs + _view.up * sn;
        const Vector3 ay = _view.up * cs - _view.right * sn;
        const Vector3 p0 = p.position - ax - ay, p1 = p.position + ax - ay, p2 = p.position + ax + ay,
                      p3 = p.position - ax + ay;
        const Area area = CountQuad(p0, p1, p2, p3);
        const float whole = area.whole;
        even = even && area.even;
        if (whole >= 1 && (smallest == 0 || whole < smallest)) smallest = whole;
        _scratch.resize(_scratch.size() + 4);
        BatchVertex* v = &_scratch[_scratch.size() - 4];
        DrawBatch::Put(v[0], p0, 0, 0, c);
        DrawBatch::Put(v[1], p1, 1, 0, c);
        DrawBatch::Put(v[2], p2, 1, 1, c);
        DrawBatch::Put(v[3], p3, 0, 1, c);
    }
    if (_scratch.empty()) return;
    static const TexturePtr none;
    const TexturePtr& texture = material ? material->mainTexture : none;
    _batch.Use(_textures.Get(texture, TexelsPerPixel(TexelsOf(texture.get()), smallest), !even), _depthTests && DepthTestOf(ps), false);
    for (std::size_t i = 0; i < _scratch.size(); i += 4) std::copy_n(&_scratch[i], 4, _batch.AddQuad());
}

}  // namespace Engine

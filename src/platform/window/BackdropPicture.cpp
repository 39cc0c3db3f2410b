#include "platform/window/BackdropPicture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "platform/window/GlFrame.h"

namespace Engine {
namespace {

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

// what of each kind of renderer decides how it looks
void AddContent(Signature& sum, const Renderer& r) {
    switch (r.kind()) {
        case RendererKind::Mesh: {
            if (const MeshFilter* filter = r.GetComponent<MeshFilter>()) sum.Identity(filter->mesh.get());
            break;
        }
        case RendererKind::Sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(r);
            sum.Identity(sprite.sprite.get());
            sum.Add(sprite.color);
            sum.Add(sprite.flipX);
            sum.Add(sprite.flipY);
            if (sprite.sprite && sprite.sprite->texture) sum.Add(sprite.sprite->texture->version);
            break;
        }
        case RendererKind::Text: {
            const auto& text = static_cast<const TextMesh&>(r);
            sum.Add(text.text().data(), text.text().size());
            sum.Add(text.color);
            sum.Identity(text.font.get());
            sum.Add(text.fontSize);
            sum.Add(text.characterSize);
            sum.Add(text.lineSpacing);
            sum.Add(text.anchor);
            sum.Add(text.alignment);
            break;
        }
        case RendererKind::Line: {
            const auto& line = static_cast<const LineRenderer&>(r);
            sum.Add(line.positions().data(), line.positions().size() * sizeof(Vector3));
            sum.Add(line.startWidth);
            sum.Add(line.endWidth);
            sum.Add(line.startColor);
            sum.Add(line.endColor);
            break;
        }
        case RendererKind::Particles: {
            const auto& particles = static_cast<const ParticleSystem&>(r);
            sum.Add(particles.particles(), static_cast<std::size_t>(particles.particleCount()) * sizeof(Particle));
            break;
        }
    }
}

}  // namespace

void BackdropPicture::Plan(const std::vector<const Camera*>& cameras, int width, int height, GLint screen,
                           RenderStats& stats) {
    _hold = Hold{};
    _screen = screen;
    const Backdrop* backdrop = Backdrop::Current();
    if (!backdrop || !_works || std::find(cameras.begin(), cameras.end(), backdrop->camera) == cameras.end()) return;
    _hold.camera = backdrop->camera;
    _hold.cut = {SortingLayers::Order(backdrop->sortingLayerName), backdrop->sortingOrder};
    // the shift is the first camera's alone: one drawn before it would see the move otherwise
    _hold.follow = backdrop->followDistance > 0 && cameras.front() == backdrop->camera;
    _hold.signature = SignatureBehind(cameras);
    if (_generation == Backdrop::generation() && _signature == _hold.signature && _picture.width() == width &&
        _picture.height() == height && Shift(backdrop->followDistance, width, height)) {
        _hold.show = true;
        stats.pictureShown = true;
        return;
    }
    _hold.shiftX = _hold.shiftY = 0;
    _hold.take = true;
    // without a picture to draw into, every frame is drawn whole
    if (!_picture.Size(width, height, static_cast<GLuint>(_screen))) _hold = Hold{};
}

// Everything that decides how the picture looks: the cameras drawn into it,
// and the pose, colour and content of each renderer they show. A thing still
// fading or moving behind a menu as it opens changes it, and the picture is
// taken again until all of it holds still.
std::uint64_t BackdropPicture::SignatureBehind(const std::vector<const Camera*>& cameras) const {
    Signature sum;
    std::uint32_t mask = 0;
    for (const Camera* c : cameras) {
        sum.Identity(c);
        if (c == _hold.camera && _hold.follow) {
            sum.Add(c->projectionMatrix());
            sum.Add(c->transform().rotation());
        } else {
            sum.Add(c->projectionMatrix() * c->viewMatrix());
        }
        sum.Add(c->rect);
        sum.Add(c->clearFlags);
        sum.Add(c->backgroundColor);
        sum.Add(c->cullingMask);
        mask |= c->cullingMask;
        if (c == _hold.camera) break;
    }
    for (const Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        if (!DrawList::InMask(mask, layer)) continue;
        const int sortingLayer = SortingLayers::Order(r->sortingLayerName);
        const MaterialPtr& material = r->drawnMaterial();
        const bool opaqueMesh = DrawList::OpaqueMesh(*r, material);
        // in front of the cut on the holding camera alone: drawn live, not in the picture
        const bool holderOnly = !(((mask & ~_hold.camera->cullingMask) >> layer) & 1u);
        if (holderOnly && !opaqueMesh && !_hold.cut.Behind(sortingLayer, r->sortingOrder)) continue;
        sum.Identity(r);
        sum.Add(sortingLayer);
        sum.Add(r->sortingOrder);
        sum.Add(DrawList::DrawnMatrix(r->transform()));
        if (material) {
            sum.Identity(material.get());
            sum.Add(material->color);
            sum.Identity(material->mainTexture.get());
            if (material->mainTexture) sum.Add(material->mainTexture->version);
            sum.Add(material->mainTextureOffset);
            sum.Add(material->mainTextureScale);
        }
        AddContent(sum, *r);
    }
    return sum.value;
}

bool BackdropPicture::Shift(float followDistance, int width, int height) {
    _hold.shiftX = _hold.shiftY = 0;
    if (!_hold.follow) return true;
    const Transform& t = _hold.camera->transform();
    const Vector3 moved = t.position() - _eye;
    const float across = glm::dot(moved, t.right()), up = glm::dot(moved, t.up()), along = glm::dot(moved, t.forward());
    // nearer or farther changes the picture's scale: no shift shows that
    if (std::abs(along) > 1e-6f * followDistance) return false;
    const float perUnit =
        _hold.camera->orthographic
            ? 0.5f * static_cast<float>(height) / _hold.camera->orthographicSize
            : 0.5f * static_cast<float>(height) * std::abs(_hold.camera->projectionMatrix()[1][1]) / followDistance;
    const float x = -across * perUnit, y = -up * perUnit;
    // past an eighth of the screen the live strips would cost more than a new picture
    if (!(std::abs(x) < 0.125f * static_cast<float>(width) && std::abs(y) < 0.125f * static_cast<float>(height)))
        return false;
    _hold.shiftX = static_cast<int>(std::lround(x));
    _hold.shiftY = static_cast<int>(std::lround(y));
    return true;
}

// Asked only around the first copies after a picture is taken: a browser
// answers glGetError by a round trip.
bool BackdropPicture::CopiedFine() {
    if (glGetError() == GL_NO_ERROR) return true;
    _works = false;
    Log::Line(
        "GlRenderer: the screen cannot be copied to or from a picture here; menus draw what lies behind them every "
        "frame");
    return false;
}

void BackdropPicture::Blit(GLuint from, GLuint to, int dx, int dy) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // the part still on the screen once moved by (dx, dy)
    const int h = _picture.height();
    const int x0 = std::max(0, -dx), y0 = std::max(0, -dy), x1 = std::min(_picture.width(), _picture.width() - dx),
              y1 = std::min(h, h - dy);
    if (!_upsideDown)
        glBlitFramebuffer(x0, y0, x1, y1, x0 + dx, y0 + dy, x1 + dx, y1 + dy, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else if (to == _picture.framebuffer())
        glBlitFramebuffer(x0, y0, x1, y1, x0, h - y0, x1, h - y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebuffer(x0, h - y0, x1, h - y1, x0 + dx, y0 + dy, x1 + dx, y1 + dy, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screen));
    glEnable(GL_SCISSOR_TEST);
}

void BackdropPicture::Take(RenderStats& stats) {
    while (glGetError() != GL_NO_ERROR) {}
#ifndef __EMSCRIPTEN__
    _upsideDown = _screen == 0;
#endif
    Blit(static_cast<GLuint>(_screen), _picture.framebuffer(), 0, 0);
    _hold.take = false;
    if (!CopiedFine()) return;
    _eye = _hold.camera->transform().position();
    _generation = Backdrop::generation();
    _signature = _hold.signature;
    _checked = false;
    ++_taken;
    stats.pictureTaken = true;
}

void BackdropPicture::Show(RenderStats& stats) {
    if (!_checked) {
        while (glGetError() != GL_NO_ERROR) {}
    }
    Blit(_picture.framebuffer(), static_cast<GLuint>(_screen), _hold.shiftX, _hold.shiftY);
    stats.fragments += stats.screenPixels;
    if (!_checked) _checked = CopiedFine();
}

}  // namespace Engine

#include "platform/window/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"

namespace Engine {
namespace {

// frames between sweeps of GPU copies whose textures and meshes are gone
constexpr std::uint64_t SweepInterval = 300;

}  // namespace

GlRenderer::~GlRenderer() {
    if (_queries[0]) glDeleteQueries(2, _queries);
}

bool GlRenderer::Init(bool gles) {
    if (!_frame.shader.Build(gles)) return false;
    _frame.textures.Init();
    _meshes.Init();
    _blended.Init();
    if (!gles) glGenQueries(2, _queries);
    _cameraOrder.reserve(8);
    _cameras.reserve(8);
    _list.Reserve();
    _drawn.reserve(4096);
    _ready = true;
    return true;
}

// Covers all cameras of the last Render, since _drawn is cleared once per frame and not per
// camera.
bool GlRenderer::Drew(const Renderer& r) const { return std::find(_drawn.begin(), _drawn.end(), &r) != _drawn.end(); }

void GlRenderer::Render(int width, int height) {
    RenderStats& stats = _frame.stats;
    stats = RenderStats{};
    _drawn.clear();
    _frame.boundTexture = 0;
    if (!_ready) return;
    stats.screenPixels = static_cast<double>(width) * static_cast<double>(height);
    // last frame's count: swapped since, so it is done or nearly
    const GLuint query = _queries[_frames % 2], previous = _queries[(_frames + 1) % 2];
    if (previous && _frames > 0) {
        GLuint64 passed = 0;
        glGetQueryObjectui64v(previous, GL_QUERY_RESULT, &passed);
        stats.shaded = static_cast<double>(passed);
    }
    if (query) glBeginQuery(GL_SAMPLES_PASSED, query);
    ++_frames;
    if (_frames % SweepInterval == 0) {
        _frame.textures.Sweep();
        _frame.meshes.Sweep();
    }

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    if (Camera::All().empty()) {
        // nothing looks at the scene: show black rather than last frame's leftovers
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (query) glEndQuery(GL_SAMPLES_PASSED);
        return;
    }
    OrderCameras();
    _picture.Plan(_cameras, width, height, screen, stats);

    _frame.shader.Use();
    _frame.shader.SetLight(lighting.towardLight, lighting.color, lighting.ambient);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // with the picture shown, the cameras before the holding one are in it
    bool behind = _picture.showing();
    if (behind) _picture.Show(stats);
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        const Camera& camera = *_cameras[i];
        if (&camera == _picture.holder()) {
            behind = false;
            if (_picture.showing()) DrawUncovered(camera, width, height);
        }
        if (behind) continue;
        // the depth a camera leaves is read by the next one only if that one keeps it
        const bool depthKept = i + 1 < _cameras.size() && _cameras[i + 1]->clearFlags == CameraClear::Nothing;
        if (RenderCamera(camera, width, height, depthKept, nullptr)) ++stats.cameras;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (query) glEndQuery(GL_SAMPLES_PASSED);
}

void GlRenderer::OrderCameras() {
    const auto& all = Camera::All();
    _cameraOrder.clear();
    for (std::size_t i = 0; i < all.size(); ++i) _cameraOrder.emplace_back(all[i]->depth, i);
    std::sort(_cameraOrder.begin(), _cameraOrder.end());
    _cameras.clear();
    for (const auto& [depth, index] : _cameraOrder) {
        (void)depth;
        _cameras.push_back(all[index]);
    }
    // a camera clearing the colour of the whole screen (a splash over the game) hides every one before it
    for (std::size_t k = _cameras.size(); k-- > 1;) {
        const Camera& c = *_cameras[k];
        const ViewRect& r = c.rect;
        if (c.clearFlags == CameraClear::SolidColor && r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 &&
            r.y + r.height >= 1) {
            _frame.stats.hidden = static_cast<int>(k);
            _cameras.erase(_cameras.begin(), _cameras.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
}

void GlRenderer::DrawUncovered(const Camera& camera, int width, int height) {
    const int dx = _picture.shiftX(), dy = _picture.shiftY();
    // the columns and the rows the shifted picture leaves bare (their corner twice: both live)
    if (dx != 0) {
        const Strip columns{dx > 0 ? 0 : width + dx, 0, std::abs(dx), height};
        RenderCamera(camera, width, height, true, &columns);
    }
    if (dy != 0) {
        const Strip rows{0, dy > 0 ? 0 : height + dy, width, std::abs(dy)};
        RenderCamera(camera, width, height, true, &rows);
    }
}

bool GlRenderer::RenderCamera(const Camera& camera, int width, int height, bool depthKept, const Strip* strip) {
    // the viewport rect in pixels, clamped to the screen as Camera does
    const ViewRect& r = camera.rect;
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), x1 = std::clamp(r.x + r.width, 0.0f, 1.0f);
    const float y0 = std::clamp(r.y, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    const int px = static_cast<int>(std::lround(x0 * width)), py = static_cast<int>(std::lround(y0 * height));
    const int pw = static_cast<int>(std::lround(x1 * width)) - px, ph = static_cast<int>(std::lround(y1 * height)) - py;
    if (pw <= 0 || ph <= 0) return true;
    glViewport(px, py, pw, ph);
    if (strip) {
        const int sx = std::max(px, strip->x), sy = std::max(py, strip->y);
        const int sw = std::min(px + pw, strip->x + strip->width) - sx,
                  sh = std::min(py + ph, strip->y + strip->height) - sy;
        if (sw <= 0 || sh <= 0) return true;
        glScissor(sx, sy, sw, sh);
    } else {
        glScissor(px, py, pw, ph);
    }

    _frame.view = View::Of(camera, pw, ph);
    _frame.shader.SetViewProjection(_frame.view.viewProjection);
    // a strip is drawn whole, live
    const bool held = !strip && &camera == _picture.holder(), shown = held && _picture.showing();
    const std::size_t drawnBefore = _drawn.size();
    _list.Collect(camera, _frame, shown ? &_picture.cut() : nullptr, _drawn);
    // all of it in the picture: its opaque meshes would lay down depth no one reads
    if (shown && _list.blended.empty() && !depthKept) {
        _drawn.resize(drawnBefore);
        return false;
    }

    // depth matters only where opaque meshes write it; the picture already holds this camera's clear colour
    const bool opaque = !_list.opaque.empty();
    const bool clears = camera.clearFlags != CameraClear::Nothing;
    _frame.depthTests = !clears || opaque;
    GLbitfield clear = clears && opaque ? GL_DEPTH_BUFFER_BIT : 0;
    if (camera.clearFlags == CameraClear::SolidColor && !shown) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (clear) {
        glDepthMask(GL_TRUE);
        glClear(clear);
        if (clear & GL_DEPTH_BUFFER_BIT) ++_frame.stats.depthClears;
    }
    // under the picture the opaque meshes only lay down the depth the live things test against
    if (shown) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _list.SortOpaque();
    _meshes.DrawOpaque(_frame, _list);
    if (shown) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // a picture to take is taken at the cut, even when nothing is drawn after it
    const bool take = held && _picture.taking();
    _list.SortBlended();
    const std::size_t behind = _blended.Build(_frame, _list, take ? &_picture.cut() : nullptr);
    _blended.Draw(_frame, _list, _meshes, 0, behind);
    if (take) _picture.Take(_frame.stats);
    _blended.Draw(_frame, _list, _meshes, behind, _blended.draws());
    return true;
}

}  // namespace Engine

#include "scene/art/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/BitCast.h"
#include "platform/Parallel.h"
#include "platform/TextureCache.h"
#include "scene/art/PainterStamp.h"

namespace Brascotto::Art {
namespace {

// pixels below which a thread paints alone: fewer cost more to hand out than to paint
constexpr int ParallelPixels = 64 * 64;

}  // namespace

Engine::TexturePtr Paint(std::string name, const std::string& variant, int width, int height,
                         const std::function<Engine::Color(float, float)>& shade) {
    auto t = std::make_shared<Engine::Texture>();
    t->name = std::move(name);
    const std::string key = std::string(PainterStamp) + "/" + t->name + "/" + variant + "/" + std::to_string(width) +
                            "x" + std::to_string(height);
    if (Engine::TextureCache::Load(key, *t) && t->width == width && t->height == height) return t;
    t->width = width;
    t->height = height;
    t->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // rows run bottom-up, so row 0 is the bottom of the picture; each pixel is
    // its own, so rows are painted on all cores (small pictures on this thread)
    Engine::Parallel::For(height, std::max(1, ParallelPixels / std::max(1, width)), [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < width; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                t->SetPixel(x, y, shade(u, v));
            }
    });
    Engine::TextureCache::Store(key, *t);
    return t;
}

Engine::TexturePtr Paint(std::string name, int width, int height,
                         const std::function<Engine::Color(float, float)>& shade) {
    return Paint(std::move(name), std::string(), width, height, shade);
}

Engine::TexturePtr Paint(std::string name, int size, const std::function<Engine::Color(float, float)>& shade) {
    return Paint(std::move(name), std::string(), size, size, shade);
}

Variant& Variant::operator<<(float v) { return Add(Engine::BitCast<std::uint32_t>(v)); }

Variant& Variant::Add(long long v) {
    if (!_text.empty()) _text += ',';
    _text += std::to_string(v);
    return *this;
}

}  // namespace Brascotto::Art

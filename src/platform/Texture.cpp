#include "platform/Texture.h"

#include <algorithm>

namespace Engine {

// rgbaColor is 0xRRGGBBAA; a size below 1 becomes 1 so the texture is always drawable
std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgbaColor) {
    auto t = std::make_shared<Texture>();
    t->name = "Solid";
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgbaColor >> 24), static_cast<std::uint8_t>(rgbaColor >> 16),
                                static_cast<std::uint8_t>(rgbaColor >> 8), static_cast<std::uint8_t>(rgbaColor)};
    t->rgba.resize(static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4);
    for (std::size_t i = 0; i < t->rgba.size(); i += 4)
        std::copy(px, px + 4, t->rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return t;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    if (at + 3 >= rgba.size()) return;
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    rgba[at] = byte(c.r);
    rgba[at + 1] = byte(c.g);
    rgba[at + 2] = byte(c.b);
    rgba[at + 3] = byte(c.a);
}

}  // namespace Engine

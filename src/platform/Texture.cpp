/*
 * Builds and edits textures held as rows of four 8-bit channels, and samples them on the CPU.
 * Solid and SetPixel write the bytes; Filtered reads them back as 0..1 colours, following the
 * texture's own repeat and linearFilter settings.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// rgbaColor is 0xRRGGBBAA; a size below 1 becomes 1 so the texture is always drawable
std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgbaColor) {
    auto t = std::make_shared<Texture>();
    t->name = "Solid";
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    // 0xFF8000FF splits into 255, 128, 0, 255.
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
    // The buffer can be shorter than width and height imply, so the last channel's index is
    // checked too.
    if (at + 3 >= rgba.size()) return;
    // Adding 0.5 rounds to nearest, since the cast truncates: 0.5 becomes 128, not 127.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    rgba[at] = byte(c.r);
    rgba[at + 1] = byte(c.g);
    rgba[at + 2] = byte(c.b);
    rgba[at + 3] = byte(c.a);
}

Color Texture::Filtered(float x, float y) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return {0, 0, 0, 0};
    const auto texel = [&](int i, int j) {
        // The remainder keeps the sign of i, so width is added back: at width 4, -1 wraps to 3,
        // while clamping gives 0.
        i = repeat ? ((i % width) + width) % width : std::clamp(i, 0, width - 1);
        j = repeat ? ((j % height) + height) % height : std::clamp(j, 0, height - 1);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(j) * width + i) * 4];
        return Vector4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    Vector4 c;
    if (!linearFilter) {
        c = texel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    } else {
        // Texel centres lie at half coordinates: x = 2.5 yields texel 2 alone, x = 3 an equal mix
        // of 2 and 3.
        const float fx = x - 0.5f, fy = y - 0.5f;
        const int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
        const float a = fx - i, b = fy - j;
        c = glm::mix(glm::mix(texel(i, j), texel(i + 1, j), a), glm::mix(texel(i, j + 1), texel(i + 1, j + 1), a), b);
    }
    return {c.r, c.g, c.b, c.a};
}

}  // namespace Engine

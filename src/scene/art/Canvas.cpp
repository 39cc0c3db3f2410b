#include "scene/art/Canvas.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Brascotto::Art {

Engine::TexturePtr Paint(std::string name, int width, int height,
                         const std::function<Engine::Color(float, float)>& shade) {
    auto t = std::make_shared<Engine::Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // rows run bottom-up, so row 0 is the bottom of the picture
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            t->SetPixel(x, y, shade(u, v));
        }
    return t;
}

Engine::TexturePtr Paint(std::string name, int size, const std::function<Engine::Color(float, float)>& shade) {
    return Paint(std::move(name), size, size, shade);
}

}  // namespace Brascotto::Art

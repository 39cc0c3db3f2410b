// Pictures: RGBA pixels on the CPU, uploaded by the window backend when drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, rows bottom-up (GL's order)
    std::vector<std::uint8_t> rgba;
    bool repeat = false;
    bool linearFilter = true;
    // bumped when the pixels change so the backend uploads again
    std::uint32_t version = 1;
    // the backend's handle; 0 until uploaded
    mutable unsigned backendHandle = 0;
    mutable std::uint32_t uploadedVersion = 0;

    // one colour, 0xRRGGBBAA; sizes below 1 become 1
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgbaColor);
    // writes one pixel (x from the left, y from the bottom), each channel clamped to 0..1;
    // outside the picture does nothing. Bump `version` after painting a texture already drawn.
    void SetPixel(int x, int y, const Color& c);
    // The colour drawn at (x, y) in texels from the bottom-left corner, filtered
    // as the GPU filters it when magnifying: bilinear between texel centres (or
    // the nearest texel without linearFilter), clamped at the edges or wrapped
    // around for a texture that repeats. Clear black for a texture without pixels.
    Color Filtered(float x, float y) const;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Engine

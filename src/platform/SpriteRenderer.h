// 2-D pictures placed in the world.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace Engine {

struct Sprite {
    TexturePtr texture;
    // the part of the texture shown, in pixels from the bottom-left
    float x = 0, y = 0, width = 0, height = 0;
    // where the object's origin sits in the picture, 0..1 from the bottom-left
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // size in world units at scale 1
    Vector2 worldSize() const {
        return pixelsPerUnit > 0 ? Vector2(width / pixelsPerUnit, height / pixelsPerUnit) : Vector2(0, 0);
    }
    // a sprite showing the whole texture (an empty sprite for no texture; 100 for a pixelsPerUnit <= 0)
    static std::shared_ptr<Sprite> Whole(TexturePtr texture, float pixelsPerUnit = 100);

    // The part of the region that has any ink (alpha above 0), in texels from
    // the region's bottom-left, for the window backend to leave the clear rest
    // unshaded; found on first use and again when the texture's pixels change.
    struct Ink {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // the texture's version it was found in; 0 before the first look
        std::uint32_t version = 0;
    };
    mutable Ink ink;

    // Above 0: drawn as a grid of this many cells a side, each corner coloured
    // by the texture filtered there, with no texture. For a smooth picture
    // shown far larger than it is (a vignette over the whole screen), whose
    // every pixel would otherwise cost a filtered sample; the cells stray from
    // the filtered picture by the curvature within one.
    int gradientCells = 0;
    // the grid's corner colours, row by row from the bottom-left, as taken from the texture's version
    struct Gradient {
        std::vector<Color> colors;
        int cells = 0;
        std::uint32_t version = 0;
    };
    mutable Gradient gradient;
};

using SpritePtr = std::shared_ptr<Sprite>;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    SpritePtr sprite;
    // multiplies the sprite's pixels and the material's colour
    Color color = Color::White();
    // mirror the picture about the object's origin (the pivot)
    bool flipX = false, flipY = false;

    // the sprite's rectangle placed by its pivot, carried into the world; the
    // object's position when there is no sprite
    Bounds bounds() const override;
};

}  // namespace Engine

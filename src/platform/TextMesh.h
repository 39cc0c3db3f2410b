// Text drawn in the world.
//
// One line is characterSize world units tall (times the object's scale);
// lines advance by characterSize * lineSpacing. The layout, and so the world
// bounds, comes from the font's real metrics on both backends.
#pragma once

#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Renderer.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

// one glyph quad in the text's local space (world units before the object's transform)
struct GlyphQuad {
    char32_t codePoint;
    float x0, y0, x1, y1;
};

class TextMesh : public Renderer {
public:
    FontPtr font;
    // raster size of the glyphs in pixels; only the look's sharpness depends on it
    int fontSize = 64;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::White();

    const std::string& text() const { return _text; }
    void SetText(const std::string& utf8);

    // glyph quads of the current text (cached until text, font or sizes change)
    const std::vector<GlyphQuad>& Layout() const;
    // local-space box of the laid-out text
    Bounds localBounds() const;
    Bounds bounds() const override;

private:
    std::string _text;
    mutable std::vector<GlyphQuad> _quads;
    mutable Bounds _localBounds;
    // what the cached layout was made from
    mutable std::string _laidText;
    mutable const Font* _laidFont = nullptr;
    mutable float _laidSize = -1, _laidSpacing = -1;
    mutable TextAnchor _laidAnchor = TextAnchor::MiddleCenter;
    mutable TextAlignment _laidAlignment = TextAlignment::Center;
};

}  // namespace Engine

// Text drawn in the world.
//
// One line is characterSize world units tall (times the object's scale);
// lines advance by characterSize * lineSpacing, so n lines make a block
// characterSize * (1 + (n - 1) * lineSpacing) tall and as wide as its widest
// line. The anchor places that block relative to the object's origin; the
// alignment places each line within the block. The layout, and so the world
// bounds, comes from the font's real metrics on both backends. Text without a
// font uses Font::Default().
#pragma once

#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Renderer.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

// one glyph quad in the text's local space (world units before the object's
// transform); the box of the glyph's ink, so blanks get no quad
struct GlyphQuad {
    char32_t codePoint;
    float x0, y0, x1, y1;
};

class TextMesh : public Renderer {
public:
    TextMesh() : Renderer(RendererKind::Text) {}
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

    // glyph quads of the current text (cached until text, font or sizes change);
    // relaying out text no longer than any before allocates nothing
    const std::vector<GlyphQuad>& Layout() const;
    // local-space box of the laid-out block (z extent 0); empty text is a point at the origin
    Bounds localBounds() const;
    Bounds bounds() const override;

private:
    // the font laid out with: this one's, else the default
    const Font* LayoutFont() const;
    std::string _text;
    mutable std::vector<GlyphQuad> _quads;
    struct LineSpan {
        // quads [begin, end) belong to the line
        std::size_t begin, end;
        float width;
    };
    mutable std::vector<LineSpan> _lines;
    mutable Bounds _localBounds;
    // what the cached layout was made from
    mutable std::string _laidText;
    mutable const Font* _laidFont = nullptr;
    mutable float _laidSize = -1, _laidSpacing = -1;
    mutable TextAnchor _laidAnchor = TextAnchor::MiddleCenter;
    mutable TextAlignment _laidAlignment = TextAlignment::Center;
};

}  // namespace Engine

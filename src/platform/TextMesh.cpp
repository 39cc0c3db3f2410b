/*
 * Turns a string into positioned glyph quads and the box around them, reusing the last result
 * while its inputs are unchanged. Layout first walks the text once, placing glyphs from a pen and
 * baseline as if the block's top left corner were the origin, and records each line's span and
 * width. Only when the widest line is known can a second pass shift the quads for anchor and
 * alignment. Both bounds methods run Layout first, so the box they use matches the current text.
 */
#include "platform/TextMesh.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Utf8.h"

namespace Engine {

void TextMesh::SetText(const std::string& utf8) {
    // assign keeps the capacity, so shorter texts cost no allocation
    _text.assign(utf8);
}

const Font* TextMesh::LayoutFont() const { return font ? font.get() : Font::Default().get(); }

const std::vector<GlyphQuad>& TextMesh::Layout() const {
    const Font* f = LayoutFont();
    // Colour and fontSize are not compared because no quad depends on them.
    if (f == _laidFont && characterSize == _laidSize && lineSpacing == _laidSpacing && anchor == _laidAnchor &&
        alignment == _laidAlignment && _text == _laidText)
        return _quads;
    _laidFont = f;
    _laidSize = characterSize;
    _laidSpacing = lineSpacing;
    _laidAnchor = anchor;
    _laidAlignment = alignment;
    _laidText.assign(_text);

    _quads.clear();
    _lines.clear();
    _localBounds = Bounds();
    // The cached inputs are already updated here, so an empty text also counts as laid out and
    // later calls return early.
    if (!f || _text.empty()) return _quads;
    // at most one quad per byte and one line per newline: reserving grows the
    // buffers only for text longer than any laid out before
    _quads.reserve(_text.size());
    _lines.reserve(static_cast<std::size_t>(std::count(_text.begin(), _text.end(), '\n')) + 1);

    const float size = characterSize;
    const float step = characterSize * lineSpacing;
    const float ascent = f->ascent() * size;
    float pen = 0;
    float baseline = -ascent;
    char32_t previous = 0;
    std::size_t lineBegin = 0;
    for (std::size_t i = 0; i < _text.size();) {
        const char32_t cp = Utf8::Next(_text, i);
        if (cp == U'\n') {
            _lines.push_back({lineBegin, _quads.size(), pen});
            lineBegin = _quads.size();
            pen = 0;
            previous = 0;
            baseline -= step;
            continue;
        }
        if (cp == U'\r') continue;
        // previous is 0 at the start of a line, so no kerning reaches across a newline; a carriage
        // return leaves it alone.
        if (previous) pen += f->Kerning(previous, cp) * size;
        const GlyphMetrics g = f->Glyph(cp);
        // A blank has no ink area and gets no quad, yet its advance below still moves the pen.
        if (g.maxX > g.minX && g.maxY > g.minY)
            _quads.push_back(
                {cp, pen + g.minX * size, baseline + g.minY * size, pen + g.maxX * size, baseline + g.maxY * size});
        pen += g.advance * size;
        previous = cp;
    }
    // The last line has no newline to close it, so "a\n" makes two lines, the second empty.
    _lines.push_back({lineBegin, _quads.size(), pen});

    float width = 0;
    for (const LineSpan& line : _lines) width = std::max(width, line.width);
    // With characterSize 2 and lineSpacing 1.5, three lines give 2 + 2 * 3 = 8.
    const float height = size + static_cast<float>(_lines.size() - 1) * step;

    // the block's left edge and top edge relative to the origin
    float left = 0, top = 0;
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            left = 0;
            break;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            left = -width * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            left = -width;
            break;
    }
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            top = 0;
            break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            top = height * 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            top = height;
            break;
    }
    for (const LineSpan& line : _lines) {
        float dx = left;
        if (alignment == TextAlignment::Center)
            dx += (width - line.width) * 0.5f;
        else if (alignment == TextAlignment::Right)
            dx += width - line.width;
        for (std::size_t q = line.begin; q < line.end; ++q) {
            _quads[q].x0 += dx;
            _quads[q].x1 += dx;
            _quads[q].y0 += top;
            _quads[q].y1 += top;
        }
    }
    // min/max keep the extents non-negative even for a negative size or spacing
    const Vector3 a(left, top - height, 0), b(left + width, top, 0);
    _localBounds.SetMinMax(glm::min(a, b), glm::max(a, b));
    return _quads;
}

Bounds TextMesh::localBounds() const {
    Layout();
    return _localBounds;
}

Bounds TextMesh::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

}  // namespace Engine

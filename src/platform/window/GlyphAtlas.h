// Glyphs of one font at one pixel size, rasterised on demand into GL textures.
//
// A glyph is rasterised with SDL_ttf the first time it is asked for and kept
// for the atlas's life: drawing cached text costs a hash lookup per glyph and
// never a rasterisation. Pages are single-channel textures swizzled to
// (1, 1, 1, coverage), so text shares the sprites' shader and blending.
#pragma once

#include "platform/window/Gl.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Font;

class GlyphAtlas {
public:
    struct Glyph {
        GLuint texture = 0;
        // texture coordinates of the glyph's ink box, v up
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // false for a glyph that could not be rasterised (drawn as nothing)
        bool ink = false;
    };

    static constexpr int PageSize = 1024;

    // rasterises from the font's own face at its reference size, else from a face opened at pixelSize
    GlyphAtlas(const Font& font, int pixelSize);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const Font& font() const { return _font; }
    // the size glyphs are rasterised at: the one asked for, or the font's reference size when that failed
    int pixelSize() const { return _pixelSize; }
    int requestedSize() const { return _requestedSize; }
    // the glyph, rasterised now when it is new
    const Glyph& Find(char32_t codePoint);
    int glyphCount() const { return static_cast<int>(_glyphs.size()); }
    int pageCount() const { return static_cast<int>(_pages.size()); }

private:
    Glyph Rasterise(char32_t codePoint);
    // room for a w x h box (plus padding) on the current shelf, a new shelf or a new page
    bool Place(int w, int h, int& x, int& y);
    void AddPage();

    const Font& _font;
    int _requestedSize;
    int _pixelSize;
    // TTF_Font*; owned when _ownsFace
    void* _face = nullptr;
    bool _ownsFace = false;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::vector<GLuint> _pages;
    // the shelf being filled on the last page
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    std::vector<std::uint8_t> _staging;
};

}  // namespace Engine

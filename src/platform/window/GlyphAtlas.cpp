/*
 * Turns code points into rectangles on GL textures, and keeps the results in a map. A new code
 * point goes from Find to Rasterise, which renders it with SDL_ttf and cuts out its ink box. Place
 * then finds room on the current page, calling AddPage when there is none, and the coverage is
 * uploaded there. Only the last page is ever filled, and _staging is scratch memory shared by page
 * creation and glyph uploads. The GL context must be current for a new glyph and for destruction.
 */
#include "platform/window/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Font.h"
#include "platform/Log.h"

namespace Engine {
namespace {
// empty texels around each glyph so linear filtering never reads a neighbour
constexpr int Padding = 1;
TTF_Font* Face(void* p) { return static_cast<TTF_Font*>(p); }
// A texel samples as white with the glyph's coverage as alpha. GL swizzles a
// one-byte coverage texture into that; WebGL2 cannot swizzle, so there each
// texel is two bytes, luminance 255 and the coverage.
#ifdef __EMSCRIPTEN__
constexpr int TexelBytes = 2;
constexpr GLint AtlasInternalFormat = GL_LUMINANCE_ALPHA;
constexpr GLenum AtlasFormat = GL_LUMINANCE_ALPHA;
#else
constexpr int TexelBytes = 1;
constexpr GLint AtlasInternalFormat = GL_R8;
constexpr GLenum AtlasFormat = GL_RED;
#endif
}  // namespace

// The font is kept by reference and its face may be borrowed, so the font must outlive the atlas.
GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : _font(font), _requestedSize(pixelSize), _pixelSize(pixelSize) {
    if (pixelSize == Font::ReferencePixels || font.path().empty()) {
        _face = font.ttf();
    } else {
        _face = TTF_OpenFontIndex(font.path().c_str(), pixelSize, font.faceIndex());
        // Only a face opened here is closed by the destructor; a borrowed one still belongs to the
        // font.
        _ownsFace = _face != nullptr;
        if (!_face) {
            Log::Line("GlyphAtlas: cannot open " + font.path() + " at " + std::to_string(pixelSize) +
                      " px; using its reference size: " + TTF_GetError());
            _face = font.ttf();
            _pixelSize = Font::ReferencePixels;
        }
    }
}

GlyphAtlas::~GlyphAtlas() {
    if (!_pages.empty()) glDeleteTextures(static_cast<GLsizei>(_pages.size()), _pages.data());
    // Once SDL_ttf has shut down, its faces can no longer be closed, so the call is skipped then.
    if (_ownsFace && TTF_WasInit() > 0) TTF_CloseFont(Face(_face));
}

// Failed and blank glyphs are stored too, so each is tried and logged once. The returned reference
// stays valid while later glyphs are added, because unordered_map does not move its elements when
// it grows.
const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t codePoint) {
    if (auto it = _glyphs.find(codePoint); it != _glyphs.end()) return it->second;
    return _glyphs.emplace(codePoint, Rasterise(codePoint)).first->second;
}

// Whatever room the previous page had left is given up, since the shelf position restarts at the
// new page's corner.
void GlyphAtlas::AddPage() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // start fully transparent so the padding between glyphs is empty
    _staging.assign(static_cast<std::size_t>(PageSize) * PageSize * TexelBytes, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, AtlasInternalFormat, PageSize, PageSize, 0, AtlasFormat, GL_UNSIGNED_BYTE,
                 _staging.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifndef __EMSCRIPTEN__
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
    _pages.push_back(t);
    _shelfX = _shelfY = _shelfHeight = 0;
}

// Boxes are packed left to right on shelves stacked upwards. A 20 x 30 glyph takes 22 x 32 with
// its padding; on an empty page it lands at (1, 1) and moves _shelfX to 22. False means the padded
// box is larger than a whole page.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    const int pw = w + 2 * Padding, ph = h + 2 * Padding;
    if (pw > PageSize || ph > PageSize) return false;
    if (_pages.empty()) AddPage();
    // With _shelfX at 1010, a box 22 wide would end at 1032, past 1024, so a new shelf starts
    // above the tallest box of this one.
    if (_shelfX + pw > PageSize) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + ph > PageSize) AddPage();
    x = _shelfX + Padding;
    y = _shelfY + Padding;
    _shelfX += pw;
    _shelfHeight = std::max(_shelfHeight, ph);
    return true;
}

// Each early return hands back a default Glyph, whose ink is false. That covers blank glyphs such
// as a space as well as failures.
GlyphAtlas::Glyph GlyphAtlas::Rasterise(char32_t codePoint) {
    Glyph g;
    if (!_face) return g;
    TTF_Font* face = Face(_face);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxx <= minx || maxy <= miny)
        return g;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face, codePoint, SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Line("GlyphAtlas: cannot rasterise U+" + std::to_string(static_cast<unsigned>(codePoint)) + ": " +
                  TTF_GetError());
        return g;
    }
    // SDL_ttf puts the pen origin at column -min(0, minx) and the baseline at row ascent;
    // the metrics' ink box is cut out of the surface from there
    const int originX = -std::min(0, minx);
    const int baseline = TTF_FontAscent(face);
    // With minx -2 and maxx 9 the origin is column 2 and the ink spans columns 0 to 11. With
    // ascent 20, maxy 14 and miny -4 it spans rows 6 to 24. Clamping keeps the copy inside the
    // surface when the metrics reach beyond it.
    const int col0 = std::clamp(minx + originX, 0, s->w), col1 = std::clamp(maxx + originX, 0, s->w);
    const int row0 = std::clamp(baseline - maxy, 0, s->h), row1 = std::clamp(baseline - miny, 0, s->h);
    const int w = col1 - col0, h = row1 - row0;
    int x = 0, y = 0;
    if (w <= 0 || h <= 0 || !Place(w, h, x, y)) {
        SDL_FreeSurface(s);
        return g;
    }
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        return g;
    }
    SDL_LockSurface(argb);
    _staging.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * TexelBytes);
    // texture rows run bottom-up, the surface's top-down
    for (int r = 0; r < h; ++r) {
        // Row 0 of the upload reads surface row row1 - 1, the lowest ink row. The pitch is in
        // bytes, so the step is made on a byte pointer.
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(row1 - 1 - r) * argb->pitch);
        std::uint8_t* dst = &_staging[static_cast<std::size_t>(r) * static_cast<std::size_t>(w) * TexelBytes];
        for (int c = 0; c < w; ++c) {
            if constexpr (TexelBytes == 2) dst[2 * c] = 255;
            // Coverage is the top byte of an ARGB8888 pixel and goes into the last byte of the
            // texel: index c with one byte, 2 * c + 1 with two.
            dst[TexelBytes * c + TexelBytes - 1] = static_cast<std::uint8_t>(src[col0 + c] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);

    glBindTexture(GL_TEXTURE_2D, _pages.back());
    // Rows are packed without gaps. At GL's default alignment of 4, a 5-byte row would be read as
    // 8 bytes and the glyph would come out sheared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, AtlasFormat, GL_UNSIGNED_BYTE, _staging.data());
    const float k = 1.0f / PageSize;
    g.texture = _pages.back();
    g.u0 = x * k;
    g.v0 = y * k;
    g.u1 = (x + w) * k;
    g.v1 = (y + h) * k;
    g.ink = true;
    return g;
}

}  // namespace Engine

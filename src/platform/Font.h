// Fonts opened with SDL_ttf, for text layout (both backends) and glyph rasterising (window).
//
// Layout works in "em" units of one line: a font's line height is 1. A text
// mesh scales that by its character size, so one line of text is
// characterSize world units tall whatever the font's pixel size.
#pragma once

#include <memory>
#include <string>

namespace Engine {

struct GlyphMetrics {
    // in line heights
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool provided = false;
};

class Font {
public:
    ~Font();
    // null (and a log line) when the file cannot be opened
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // the first font found among the system fonts the game ships with: a face
    // with Latin, Cyrillic and Chinese (WenQuanYi Micro Hei), else DejaVu Sans
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return _path; }
    int faceIndex() const { return _faceIndex; }
    // distance from the baseline to the top of the line, in line heights
    float ascent() const;
    // metrics of one code point, in line heights
    GlyphMetrics Glyph(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const;
    // width of one line of UTF-8 text, in line heights
    float LineWidth(const std::string& utf8) const;
    // the font opened at the reference pixel size (window backend rasterises from it)
    void* ttf() const { return _ttf; }
    static constexpr int ReferencePixels = 64;

private:
    Font() = default;
    std::string _path;
    int _faceIndex = 0;
    // TTF_Font*
    void* _ttf = nullptr;
    float _lineSkip = 1;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace Engine

// Fonts opened with SDL_ttf, for text layout (both backends) and glyph rasterising (window).
//
// Layout works in units of one line: a font's line height (SDL_ttf's line
// skip) is 1. A text mesh scales that by its character size, so one line of
// text is characterSize world units tall whatever the font's pixel size.
// Loaded fonts are cached by (path, face index) for the life of the program;
// nothing may call TTF_Quit while a Font is alive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

struct GlyphMetrics {
    // in line heights; x from the pen position, y up from the baseline
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // false when the face has no glyph for the code point (it would draw as a box)
    bool provided = false;
};

class Font {
public:
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();
    // null (and a log line) when the file cannot be opened; the same object for the same (path, face)
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // the first font found among the system fonts the game ships with: a face
    // with Latin, Cyrillic and Chinese (WenQuanYi Micro Hei), else DejaVu Sans;
    // null (and a log line) when neither is there
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return _path; }
    int faceIndex() const { return _faceIndex; }
    // distance from the baseline to the top of the line, in line heights
    float ascent() const;
    // metrics of one code point, in line heights
    GlyphMetrics Glyph(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const;
    // extra advance between two neighbouring code points, in line heights (usually <= 0)
    float Kerning(char32_t previous, char32_t codePoint) const;
    // width of one line of UTF-8 text (advances plus kerning), in line heights
    float LineWidth(std::string_view utf8) const;
    // the font opened at the reference pixel size (window backend rasterises from it)
    void* ttf() const { return _ttf; }
    static constexpr int ReferencePixels = 64;

private:
    Font() = default;
    std::string _path;
    int _faceIndex = 0;
    // TTF_Font*
    void* _ttf = nullptr;
    // pixels per line at ReferencePixels; never below 1
    float _lineSkip = 1;
    // pixels from the baseline to the top at ReferencePixels
    float _ascent = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace Engine

/*
 * Opens font faces through SDL_ttf at one fixed pixel size and reports their measurements divided
 * by the line skip, so results come out in line heights. Load starts the library when first needed
 * and shares each opened face through a process-wide map; Default picks a system font by way of
 * Load. LineWidth sums what Glyph and Kerning report, and both ask the open face on each call.
 */
#include "platform/Font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace Engine {
namespace {

TTF_Font* Ttf(void* p) { return static_cast<TTF_Font*>(p); }

// The static is initialised once, so a failed start is remembered: later calls return false
// without trying or logging again.
bool EnsureTtf() {
    // TTF_Init needs no video subsystem, so the headless backend gets real metrics too
    static const bool ok = [] {
        if (TTF_WasInit() > 0 || TTF_Init() == 0) return true;
        Log::Line(std::string("Font: SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    return cache;
}

}  // namespace

Font::~Font() {
    if (_ttf && TTF_WasInit() > 0) TTF_CloseFont(Ttf(_ttf));
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    auto& cache = Cache();
    const auto key = std::make_pair(path, faceIndex);
    // Only successful opens are stored, so a path that failed is tried, and logged, again on the
    // next call.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!EnsureTtf()) return nullptr;

    TTF_Font* ttf = TTF_OpenFontIndex(path.c_str(), ReferencePixels, faceIndex);
    if (!ttf) {
        Log::Line("Font: cannot open " + path + " face " + std::to_string(faceIndex) + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    font->_faceIndex = faceIndex;
    font->_ttf = ttf;
    const int skip = TTF_FontLineSkip(ttf);
    if (skip <= 0) Log::Line("Font: " + path + " reports no line height; using its pixel size");
    // This is the divisor for every metric, so it must stay positive. With a skip of 80, an
    // advance of 40 pixels becomes 0.5; a reported skip of 0 is replaced by 64.
    font->_lineSkip = static_cast<float>(skip > 0 ? skip : ReferencePixels);
    font->_ascent = static_cast<float>(TTF_FontAscent(ttf));
    cache.emplace(key, font);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> found;
    // Only a success is kept: after a failure each call searches again, though the final log line
    // appears once.
    if (found) return found;
    static const std::pair<const char*, int> candidates[] = {
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    };
    for (const auto& [path, index] : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        if ((found = Load(path, index))) return found;
    }
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Line("Font: no default font (install fonts-wqy-microhei or fonts-dejavu-core)");
    }
    return nullptr;
}

float Font::ascent() const { return _ascent / _lineSkip; }

GlyphMetrics Font::Glyph(char32_t codePoint) const {
    GlyphMetrics g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // On failure the caller gets the defaults: zero sizes and provided false.
    if (TTF_GlyphMetrics32(Ttf(_ttf), codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    const float k = 1.0f / _lineSkip;
    g.advance = advance * k;
    g.minX = minx * k;
    g.maxX = maxx * k;
    g.minY = miny * k;
    g.maxY = maxy * k;
    g.provided = HasGlyph(codePoint);
    return g;
}

bool Font::HasGlyph(char32_t codePoint) const { return TTF_GlyphIsProvided32(Ttf(_ttf), codePoint) != 0; }

float Font::Kerning(char32_t previous, char32_t codePoint) const {
    const int k = TTF_GetFontKerningSizeGlyphs32(Ttf(_ttf), previous, codePoint);
    return k / _lineSkip;
}

float Font::LineWidth(std::string_view utf8) const {
    float width = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, i);
        // Zero marks the start of the line, where there is no pair to kern. Advances of 0.5 and
        // 0.6 with a kerning of -0.05 give 1.05.
        if (previous) width += Kerning(previous, cp);
        width += Glyph(cp).advance;
        previous = cp;
    }
    return width;
}

}  // namespace Engine

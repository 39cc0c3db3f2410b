/*
 * Builds the font list by number, putting the default font wherever a face fails to load.
 */
#include "localization/GameFonts.h"

#include <string>

#include "platform/Log.h"

namespace Brascotto {
namespace {

Engine::FontPtr LoadOrDefault(const char* path, int face) {
    if (Engine::FontPtr font = Engine::Font::Load(path, face)) return font;
    Engine::Log::Line(std::string("GameFonts: using the default font in place of ") + path);
    return Engine::Font::Default();
}

}  // namespace

std::vector<Engine::FontPtr> GameFonts::Make() {
    // Sized up front because the entries are assigned by font number; a further number needs a
    // larger size.
    std::vector<Engine::FontPtr> fonts(2);
    fonts[LATIN_CYRILLIC] = LoadOrDefault(LatinCyrillicPath, LatinCyrillicFace);
    fonts[CHINESE] = LoadOrDefault(ChinesePath, ChineseFace);
    return fonts;
}

}  // namespace Brascotto

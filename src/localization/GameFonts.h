// Brascotto::GameFonts: the game's font list for the Texts component, in font-number order.
//
// The texts file names fonts by number: 0 draws Latin and Cyrillic (English,
// Russian, Spanish, French, German, Dutch, Italian, Portuguese), 1 draws
// Chinese. The scene builder hands Make() to Texts::Fonts.
#pragma once

#include <vector>

#include "platform/Font.h"

namespace Brascotto {

class GameFonts {
public:
    // font numbers used by assets/Language/texts.json
    static constexpr int LATIN_CYRILLIC = 0;
    static constexpr int CHINESE = 1;

    // DejaVu Sans (fonts-dejavu-core)
    static constexpr const char* LatinCyrillicPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int LatinCyrillicFace = 0;
    // WenQuanYi Micro Hei (fonts-wqy-microhei)
    static constexpr const char* ChinesePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int ChineseFace = 0;

    // The list indexed by font number. A face that cannot be opened is
    // replaced by Font::Default() (which prefers a face covering Latin,
    // Cyrillic and Chinese alike), with a log line, so its texts still draw;
    // an entry is null only when no font is installed at all.
    static std::vector<Engine::FontPtr> Make();
};

}  // namespace Brascotto

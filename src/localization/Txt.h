// Kestravel::Language::Txt: one text in the current language, with how to draw it.
#pragma once

#include <string>

#include "platform/Font.h"

namespace Kestravel::Language {

struct Txt {
    // the font to draw with; the caller's default when the texts name none
    Engine::FontPtr Fnt;
    float LineSpacing = 1;
    // world height of one line
    float Size = 1;
    std::string Text;
};

}  // namespace Kestravel::Language

// Kestravel::Language::JsonTexts: the texts file's records, and reading them.
//
// The file is the JSON text resource "Language/texts":
//   { "supportedLanguages": { "en": true, ... },
//     "texts": [ { "id": 0, "text": {"en": "...", ...}, "font": {...},
//                  "size": {...}, "linespacing": {...} }, ... ] }
// Reading is strict about shape and lenient about absence:
//  - the file counts as missing (one log line, no records) when it is absent,
//    not JSON, not an object, lacks "supportedLanguages" (an object of bools)
//    or "texts" (an array), or a language flag is not a bool;
//  - an entry that is not an object, has no integer "id", or has a "text",
//    "font", "size" or "linespacing" that is not an object of strings,
//    integers, numbers and numbers respectively, is skipped with a log line
//    and the other entries are kept;
//  - absent values take defaults: a flag false, a text "", a font number 0,
//    a size 0.1 and a line spacing 1 (for the whole object or a single key).
// Keys the reader does not know are ignored.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace Kestravel::Language {

class JsonTexts : public Engine::Component {
public:
    // records
    // which languages are offered
    struct LangBool {
        bool ch = false;
        bool de = false;
        bool en = false;
        bool es = false;
        bool fr = false;
        bool it = false;
        bool nl = false;
        bool prt = false;
        bool ru = false;
    };
    // one value per language; the fields are in language number order
    template <typename T>
    struct LangValues {
        T en{}, ru{}, es{}, fr{}, de{}, nl{}, it{}, ch{}, prt{};
        // the value of language number 0..8
        T& At(int language);
        const T& At(int language) const;
    };
    using LangString = LangValues<std::string>;
    using LangInt = LangValues<int>;
    using LangFloat = LangValues<float>;
    struct TextNode {
        int id = -1;
        LangString text;
        LangInt font;
        LangFloat size;
        LangFloat linespacing;
    };
    struct TextCollection {
        LangBool supportedLanguages;
        std::vector<TextNode> texts;
    };

    // the keys of the per-language objects, in language number order
    static constexpr std::array<const char*, 9> LanguageKeys = {"en", "ru", "es", "fr", "de", "nl", "it", "ch", "prt"};
    static constexpr const char* ResourcePath = "Language/texts";
    static constexpr float DefaultSize = 0.1f;
    static constexpr float DefaultLineSpacing = 1.0f;

    // the records last read by LoadTexts; none when the file was missing
    std::optional<TextCollection> texts;

    // reading
    // reads and parses the texts file; none when it is missing or malformed
    static std::optional<TextCollection> GetTexts();
    // parses the text of a texts file; `source` names it in log lines
    static std::optional<TextCollection> Parse(std::string_view json, std::string_view source = ResourcePath);
    // GetTexts into `texts` (may be triggered from the scene)
    void LoadTexts();
};

template <typename T>
T& JsonTexts::LangValues<T>::At(int language) {
    return const_cast<T&>(static_cast<const LangValues&>(*this).At(language));
}

template <typename T>
const T& JsonTexts::LangValues<T>::At(int language) const {
    switch (language) {
        case 1:
            return ru;
        case 2:
            return es;
        case 3:
            return fr;
        case 4:
            return de;
        case 5:
            return nl;
        case 6:
            return it;
        case 7:
            return ch;
        case 8:
            return prt;
        // 0, and an out-of-range number, read English
        default:
            return en;
    }
}

}  // namespace Kestravel::Language

// The texts file: any bytes as "Language/texts.json" in an assets folder of
// its own, read through JsonTexts::GetTexts, and the same text through Parse.
//
// Checked: reading never writes; the file read and the text parsed give the
// same records; every size and line spacing is finite; no more records than
// the file has entries; and records written back as a texts file read to the
// same records again.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "localization/JsonTexts.h"
#include "platform/Resources.h"

namespace {

using Kestravel::Language::JsonTexts;
using Json = nlohmann::json;
// Taken from the key table, so the loops below follow it when a language is added. The flags in
// supportedLanguages don't: they are spelt out by hand in Same and in Write.
constexpr int Languages = static_cast<int>(JsonTexts::LanguageKeys.size());

// Compares with ==, so a NaN differs even from itself and already fails here, while two equal
// infinities pass and are left to the isfinite checks.
template <typename T>
bool Same(const JsonTexts::LangValues<T>& a, const JsonTexts::LangValues<T>& b) {
    for (int l = 0; l < Languages; ++l)
        if (!(a.At(l) == b.At(l))) return false;
    return true;
}

bool Same(const JsonTexts::TextCollection& a, const JsonTexts::TextCollection& b) {
    const auto& fa = a.supportedLanguages;
    const auto& fb = b.supportedLanguages;
    if (fa.ch != fb.ch || fa.de != fb.de || fa.en != fb.en || fa.es != fb.es || fa.fr != fb.fr || fa.it != fb.it ||
        fa.nl != fb.nl || fa.prt != fb.prt || fa.ru != fb.ru)
        return false;
    // Must come before the loop, which indexes b by a's size. Order counts too: the same records
    // in another order are not the same.
    if (a.texts.size() != b.texts.size()) return false;
    for (std::size_t i = 0; i < a.texts.size(); ++i) {
        const auto& na = a.texts[i];
        const auto& nb = b.texts[i];
        if (na.id != nb.id || !Same(na.text, nb.text) || !Same(na.font, nb.font) || !Same(na.size, nb.size) ||
            !Same(na.linespacing, nb.linespacing))
            return false;
    }
    return true;
}

template <typename T>
Json Write(const JsonTexts::LangValues<T>& values) {
    Json j = Json::object();
    // Pairs key l with At(l), so the key table and the values must share one language order.
    for (int l = 0; l < Languages; ++l) j[JsonTexts::LanguageKeys[static_cast<std::size_t>(l)]] = values.At(l);
    return j;
}

// the records as a texts file, every value spelt out
std::string Write(const JsonTexts::TextCollection& texts) {
    const auto& f = texts.supportedLanguages;
    // The json library turns a braced list of pairs that each start with a string into an object.
    // The explicit Json::array() makes a collection without records come out as [] and not as
    // null.
    Json root = {{"supportedLanguages",
                  {{"ch", f.ch},
                   {"de", f.de},
                   {"en", f.en},
                   {"es", f.es},
                   {"fr", f.fr},
                   {"it", f.it},
                   {"nl", f.nl},
                   {"prt", f.prt},
                   {"ru", f.ru}}},
                 {"texts", Json::array()}};
    for (const auto& node : texts.texts) {
        root["texts"].push_back({{"id", node.id},
                                 {"text", Write(node.text)},
                                 {"font", Write(node.font)},
                                 {"size", Write(node.size)},
                                 {"linespacing", Write(node.linespacing)}});
    }
    // dump throws on a string that is not valid UTF-8, so a record holding one ends the run here.
    return root.dump();
}

// Counts entries of whatever kind: {"texts":[1,{},"a"]} gives 3. With exceptions turned off, text
// that doesn't parse yields a discarded value, which is no object and so counts 0.
std::size_t Entries(std::string_view text) {
    const Json root = Json::parse(text, nullptr, false);
    const auto it = root.is_object() ? root.find("texts") : root.end();
    return root.is_object() && it != root.end() && it->is_array() ? it->size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves every input of the process, so each run has to stage its own file first.
    static const FuzzFolder folder;
    const std::vector<std::uint8_t> input = folder.Stage("Language/texts.json", data, size);
    // Has to precede GetTexts, which is given no path.
    Engine::Resources::SetAssetFolder(folder.path());

    const std::optional<JsonTexts::TextCollection> read = JsonTexts::GetTexts();
    FUZZ_CHECK(folder.Names() == std::vector<std::string>{"Language"});
    FUZZ_CHECK(folder.Read("Language/texts.json") == input);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<JsonTexts::TextCollection> parsed = JsonTexts::Parse(text, "fuzz input");
    // Both must accept or both refuse. This is what lets *read be used below after testing parsed
    // alone.
    FUZZ_CHECK(read.has_value() == parsed.has_value());
    if (!parsed) return 0;
    FUZZ_CHECK(Same(*read, *parsed));
    // An upper bound only, as the reader may drop entries.
    FUZZ_CHECK(parsed->texts.size() <= Entries(text));
    for (const auto& node : parsed->texts) {
        for (int l = 0; l < Languages; ++l) {
            FUZZ_CHECK(std::isfinite(node.size.At(l)));
            FUZZ_CHECK(std::isfinite(node.linespacing.At(l)));
        }
    }

    const std::string written = Write(*parsed);
    const std::optional<JsonTexts::TextCollection> again = JsonTexts::Parse(written, "written back");
    // Testing again first keeps a refused text from being dereferenced.
    FUZZ_CHECK(again && Same(*again, *parsed));
    return 0;
}

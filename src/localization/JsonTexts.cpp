/*
 * Turns the JSON texts resource into a typed collection of per-language text, font, size and line
 * spacing. LoadTexts stores what GetTexts returns, and GetTexts hands the loaded resource to
 * Parse, which checks the document from the top down. Damage is handled at two levels: a fault in
 * the document's frame or its language flags refuses the whole file, while a fault inside one
 * entry drops that entry alone. The small readers at the top report failure by returning false,
 * and the reason travels up in a string to whoever writes the log line.
 */
#include "localization/JsonTexts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Kestravel::Language {
namespace {

using Json = nlohmann::json;

// an integer JSON value that fits an int
bool ReadInt(const Json& j, int& out) {
    // Must come before the signed case: the library counts unsigned values as integers too, and
    // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the range
    // check. Here it is compared unsigned and refused, as is 2147483648.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // is refused here, not rounded.
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// any JSON number that stays finite as a float
bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    // The finite check follows the narrowing because a value can fit a double and not a float:
    // 1e39 becomes infinity and is refused.
    const float v = static_cast<float>(j.get<double>());
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ReadString(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// Fills a per-language object from j[key]. Every language first takes
// `fallback`; a present key must hold a value `read` accepts. On failure
// `why` says what was wrong.
template <typename T, typename Read>
bool ReadLang(const Json& node, const char* key, const T& fallback, Read read, const char* expected,
              JsonTexts::LangValues<T>& out, std::string& why) {
    // Filling every language first lets a file name only the exceptions: "size" with just "en": 30
    // gives English 30 and leaves the others at the fallback.
    for (int l = 0; l < static_cast<int>(JsonTexts::LanguageKeys.size()); ++l) out.At(l) = fallback;
    const auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_object()) {
        why = std::string("\"") + key + "\" is not an object";
        return false;
    }
    for (int l = 0; l < static_cast<int>(JsonTexts::LanguageKeys.size()); ++l) {
        const char* lang = JsonTexts::LanguageKeys[static_cast<std::size_t>(l)];
        const auto value = it->find(lang);
        // Only an absent language keeps the fallback; an explicit null is found, fails the reader
        // and fails the entry.
        if (value == it->end()) continue;
        if (!read(*value, out.At(l))) {
            why = std::string("\"") + key + "\".\"" + lang + "\" is not " + expected;
            return false;
        }
    }
    return true;
}

bool ReadNode(const Json& j, JsonTexts::TextNode& node, std::string& why) {
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    const auto id = j.find("id");
    if (id == j.end()) {
        why = "no \"id\"";
        return false;
    }
    if (!ReadInt(*id, node.id)) {
        why = "\"id\" is not an integer";
        return false;
    }
    // The chain stops at the first bad field, so the reason names that one and later fields stay
    // unread; the caller must then discard the node.
    return ReadLang<std::string>(j, "text", std::string(), ReadString, "a string", node.text, why) &&
           ReadLang<int>(j, "font", 0, ReadInt, "an integer", node.font, why) &&
           ReadLang<float>(j, "size", JsonTexts::DefaultSize, ReadFloat, "a number", node.size, why) &&
           ReadLang<float>(j, "linespacing", JsonTexts::DefaultLineSpacing, ReadFloat, "a number", node.linespacing,
                           why);
}

// the flags object; the file's key order, which is not the language order
bool ReadFlags(const Json& j, JsonTexts::LangBool& flags, std::string& why) {
    // Each key is paired with its own member, so the order here carries no meaning. A key absent
    // from the file leaves its flag as the caller passed it.
    const std::pair<const char*, bool*> keys[] = {
        {"ch", &flags.ch}, {"de", &flags.de}, {"en", &flags.en},   {"es", &flags.es}, {"fr", &flags.fr},
        {"it", &flags.it}, {"nl", &flags.nl}, {"prt", &flags.prt}, {"ru", &flags.ru},
    };
    for (const auto& [key, flag] : keys) {
        const auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_boolean()) {
            why = std::string("\"supportedLanguages\".\"") + key + "\" is not a bool";
            return false;
        }
        *flag = it->get<bool>();
    }
    return true;
}

void Refuse(std::string_view source, const std::string& why) {
    Engine::Log::Line("JsonTexts: " + std::string(source) + " treated as missing: " + why);
}

}  // namespace

std::optional<JsonTexts::TextCollection> JsonTexts::Parse(std::string_view text, std::string_view source) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        Refuse(source, std::string("not valid JSON (") + e.what() + ")");
        return std::nullopt;
    }
    if (!root.is_object()) {
        Refuse(source, "the top level is not an object");
        return std::nullopt;
    }

    TextCollection result;
    std::string why;
    const auto flags = root.find("supportedLanguages");
    if (flags == root.end() || !flags->is_object()) {
        Refuse(source, "\"supportedLanguages\" is missing or not an object");
        return std::nullopt;
    }
    if (!ReadFlags(*flags, result.supportedLanguages, why)) {
        Refuse(source, why);
        return std::nullopt;
    }
    const auto entries = root.find("texts");
    if (entries == root.end() || !entries->is_array()) {
        Refuse(source, "\"texts\" is missing or not an array");
        return std::nullopt;
    }

    result.texts.reserve(entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        // A fresh node for each entry keeps values from a half-read, skipped one out of the next.
        TextNode node;
        if (ReadNode((*entries)[i], node, why)) {
            result.texts.push_back(std::move(node));
        } else {
            // Names the entry by its position in the array, counted from 0, since the id itself
            // may be what could not be read.
            Engine::Log::Line("JsonTexts: " + std::string(source) + ": entry " + std::to_string(i) +
                              " skipped: " + why);
        }
    }
    return result;
}

std::optional<JsonTexts::TextCollection> JsonTexts::GetTexts() {
    // a missing or unreadable resource is reported by Resources itself
    const std::optional<std::string> text = Engine::Resources::LoadText(ResourcePath);
    if (!text) return std::nullopt;
    return Parse(*text, ResourcePath);
}

// The result is assigned even when loading fails, so a failed reload replaces texts loaded
// earlier.
void JsonTexts::LoadTexts() { texts = GetTexts(); }

}  // namespace Kestravel::Language

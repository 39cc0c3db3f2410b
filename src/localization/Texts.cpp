/*
 * Holds one table each for strings, sizes, font numbers and line spacings, indexed by text id and
 * then by language number. A lookup finds its row through RowOf and picks the column with
 * CurrentLanguage, which settles the language on first need and caches it. LoadTexts builds new
 * tables aside and then replaces the old ones together, while SetCurrentLanguage changes the
 * column, stores the choice and raises OnLanguageChanged so that listeners look their texts up
 * again. This state is static, so every Texts component works on the same tables and language.
 */
#include "localization/Texts.h"

#include <cctype>

#include "localization/JsonTexts.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Stash.h"

namespace Kestravel::Language {
namespace {

// Passes 0 to 8; NONE (-1) and the count value TOTAL_LANGUAGES (9) fail, so a value that passes
// can index a row directly.
bool IsLanguage(int value) { return value >= 0 && value < Texts::TOTAL_LANGUAGES; }

// Get returns a reference, so its fallback must be a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- current language

Texts::LANGUAGE Texts::CurrentLanguage() {
    if (_currentLanguage == LANGUAGE::NONE) {
        // Without this test a missing key would be logged below as a bad value; a first run goes
        // quietly to the system language.
        if (Engine::Settings::HasKey(LANGUAGE_KEY)) {
            // a stored choice is used whether or not the texts offer it; only a
            // value that names no language at all (or a string) is passed over
            const int stored = Engine::Settings::GetInt(LANGUAGE_KEY, static_cast<int>(LANGUAGE::NONE));
            // A stored 7 gives CHINESE, while 12 or -1 is logged and leaves the language at NONE.
            if (IsLanguage(stored)) {
                _currentLanguage = static_cast<LANGUAGE>(stored);
            } else {
                Engine::Log::Line("Texts: stored " + LANGUAGE_KEY + " names no language (" +
                                  Engine::Settings::GetString(LANGUAGE_KEY, std::to_string(stored)) +
                                  "); using the system language");
            }
        }
        // The answer is cached. SysLang gives ENGLISH while no texts are loaded, so asking before
        // the load would keep English for a German system too.
        if (_currentLanguage == LANGUAGE::NONE) _currentLanguage = SysLang();
    }
    return _currentLanguage;
}

void Texts::SetCurrentLanguage(LANGUAGE value) {
    if (!IsLanguage(static_cast<int>(value))) {
        Engine::Log::Line("Texts: refused to set language " + std::to_string(static_cast<int>(value)));
        return;
    }
    // The cached value is compared without resolving it first, so while it is still NONE any valid
    // language is stored and announced.
    if (value == _currentLanguage && !LanguageNeverSet()) return;
    _currentLanguage = value;
    Engine::Settings::SetInt(LANGUAGE_KEY, static_cast<int>(value));
    Engine::Settings::SetInt(LANGUAGE_SET_KEY, 1);
    // Nothing else writes the store before the program ends, so the choice
    // goes to disk now; Save logs its own failure and the choice still holds
    // for this run.
    Engine::Settings::Save();
    // Raised last, because listeners read the language back through CurrentLanguage inside this
    // call.
    OnLanguageChanged.Raise();
}

Texts::LANGUAGE Texts::LanguageFromCode(std::string_view code) {
    // POSIX locales carry an encoding or modifier ("de_DE.UTF-8", "sr@latin")
    code = code.substr(0, code.find_first_of(".@"));
    // "de_DE.UTF-8" is "de_DE" by now and becomes "de". With no separator, find_first_of gives
    // npos and substr keeps the whole code.
    const std::size_t split = code.find_first_of("-_");
    const std::string_view primary = code.substr(0, split);
    std::string lower(primary);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    // A Chinese desktop is played in Chinese whichever script or region it
    // names: the window backend hands on only the language subtag, so
    // "zh_CN" and "zh_TW" reach here as "zh" from it, and any other way of
    // naming the language (--lang, a full locale) must agree with that.
    if (lower == "zh") return LANGUAGE::CHINESE;
    if (lower == "nl") return LANGUAGE::DUTCH;
    if (lower == "fr") return LANGUAGE::FRENCH;
    if (lower == "de") return LANGUAGE::GERMAN;
    if (lower == "it") return LANGUAGE::ITALIAN;
    if (lower == "pt") return LANGUAGE::PORTUGUESE;
    if (lower == "ru") return LANGUAGE::RUSSIAN;
    if (lower == "es") return LANGUAGE::SPANISH;
    return LANGUAGE::ENGLISH;
}

Texts::LANGUAGE Texts::SysLang() {
    const LANGUAGE candidate = LanguageFromCode(Engine::Application::systemLanguage());
    // LanguageFromCode never returns NONE, so the candidate is a valid index here.
    if (_supportedLanguages && (*_supportedLanguages)[static_cast<std::size_t>(candidate)]) return candidate;
    return LANGUAGE::ENGLISH;
}

bool Texts::LanguageNeverSet() { return Engine::Settings::GetInt(LANGUAGE_SET_KEY, 0) == 0; }

// ---- lookups

template <typename T>
const Texts::Row<T>* Texts::RowOf(const std::optional<Table<T>>& table, TEXTS text) {
    const int id = static_cast<int>(text);
    // Also turns away NONE (-1), which GetFont and GetFontSpacing rely on, having no check of
    // their own.
    if (!table || id < 0 || id >= TOTAL_STRINGS) return nullptr;
    const auto& row = (*table)[static_cast<std::size_t>(id)];
    return row ? &*row : nullptr;
}

const std::string& Texts::Get(TEXTS text) {
    if (text == TEXTS::NONE) return Empty();
    const Row<std::string>* row = RowOf(_strings, text);
    // The language is asked for only when a row exists, so a lookup before the load does not
    // settle it early.
    return row ? (*row)[static_cast<std::size_t>(CurrentLanguage())] : Empty();
}

float Texts::GetSize(TEXTS text) {
    if (text == TEXTS::NONE) return 1;
    const Row<float>* row = RowOf(_size, text);
    return row ? (*row)[static_cast<std::size_t>(CurrentLanguage())] : 1;
}

float Texts::GetFontSpacing(TEXTS text) {
    const Row<float>* row = RowOf(_linespace, text);
    return row ? (*row)[static_cast<std::size_t>(CurrentLanguage())] : 1;
}

Engine::FontPtr Texts::GetFont(TEXTS text, Engine::FontPtr defaultFont) {
    if (_fonts.empty()) return defaultFont;
    const Row<int>* row = RowOf(_font, text);
    if (!row) return defaultFont;
    const int number = (*row)[static_cast<std::size_t>(CurrentLanguage())];
    // The number comes from the texts file unchecked: with three fonts, 0 to 2 are usable and 3 or
    // -1 gives the default.
    if (number < 0 || number >= static_cast<int>(_fonts.size())) return defaultFont;
    const Engine::FontPtr& font = _fonts[static_cast<std::size_t>(number)];
    return font ? font : defaultFont;
}

std::optional<Txt> Texts::GetTxt(TEXTS text, Engine::FontPtr defaultFont) {
    if (text == TEXTS::NONE) return std::nullopt;
    // The values must follow the member order of Txt; line spacing and size are both floats, so
    // swapping them would still compile. The text is copied, so the result outlives a reload.
    return Txt{GetFont(text, std::move(defaultFont)), GetFontSpacing(text), GetSize(text), Get(text)};
}

// ---- loading

void Texts::LoadTexts() {
    std::optional<JsonTexts::TextCollection> file = JsonTexts::GetTexts();
    if (!file) {
        Engine::Log::Line("Texts: no texts loaded");
        return;
    }

    // Filled as locals, with every row starting as none, so the static tables stay untouched until
    // the whole file has been processed.
    Table<std::string> strings{};
    Table<float> size{};
    Table<int> font{};
    Table<float> linespace{};
    const JsonTexts::LangBool& flags = file->supportedLanguages;
    std::array<bool, TOTAL_LANGUAGES> supported{};
    // Assigned by name because the fields of LangBool are not in language number order.
    supported[static_cast<std::size_t>(LANGUAGE::ENGLISH)] = flags.en;
    supported[static_cast<std::size_t>(LANGUAGE::RUSSIAN)] = flags.ru;
    supported[static_cast<std::size_t>(LANGUAGE::SPANISH)] = flags.es;
    supported[static_cast<std::size_t>(LANGUAGE::FRENCH)] = flags.fr;
    supported[static_cast<std::size_t>(LANGUAGE::GERMAN)] = flags.de;
    supported[static_cast<std::size_t>(LANGUAGE::DUTCH)] = flags.nl;
    supported[static_cast<std::size_t>(LANGUAGE::ITALIAN)] = flags.it;
    supported[static_cast<std::size_t>(LANGUAGE::CHINESE)] = flags.ch;
    supported[static_cast<std::size_t>(LANGUAGE::PORTUGUESE)] = flags.prt;

    // in file order, so a later entry with the same id replaces the earlier one
    for (JsonTexts::TextNode& node : file->texts) {
        if (node.id < 0 || node.id >= TOTAL_STRINGS) {
            Engine::Log::Line("Texts: skipped a text with id " + std::to_string(node.id) + " (ids are 0 to " +
                              std::to_string(TOTAL_STRINGS - 1) + ")");
            continue;
        }
        const auto id = static_cast<std::size_t>(node.id);
        strings[id].emplace();
        size[id].emplace();
        font[id].emplace();
        linespace[id].emplace();
        // At and LANGUAGE share one numbering: 7 reads ch and fills the CHINESE column.
        for (int l = 0; l < TOTAL_LANGUAGES; ++l) {
            const auto column = static_cast<std::size_t>(l);
            (*strings[id])[column] = std::move(node.text.At(l));
            (*size[id])[column] = node.size.At(l);
            (*font[id])[column] = node.font.At(l);
            (*linespace[id])[column] = node.linespacing.At(l);
        }
    }

    // The four tables are replaced together, which lets Awake and Loaded test _linespace alone.
    _strings = std::move(strings);
    _size = size;
    _font = font;
    _linespace = linespace;
    _supportedLanguages = supported;
}

// Stored settings are left alone, so the next CurrentLanguage reads them again; the emptied
// _linespace makes the next Awake load the file.
void Texts::ResetForTests() {
    _fonts.clear();
    _supportedLanguages.reset();
    OnLanguageChanged.Clear();
    _strings.reset();
    _size.reset();
    _font.reset();
    _linespace.reset();
    _currentLanguage = LANGUAGE::NONE;
}

// ---- component

void Texts::Awake() {
    // Fonts and tables are checked separately, so a component without fonts can load the texts and
    // a later one can still supply the fonts.
    if (!Fonts.empty() && _fonts.empty()) _fonts = Fonts;
    if (!_linespace) LoadTexts();
}

// The event follows the load so that listeners read the new tables; after a failed load they
// render the old ones again.
void Texts::Reload() {
    LoadTexts();
    OnLanguageChanged.Raise();
}

void Texts::SetEnglish() { SetCurrentLanguage(LANGUAGE::ENGLISH); }
void Texts::SetRussian() { SetCurrentLanguage(LANGUAGE::RUSSIAN); }
void Texts::SetSpanish() { SetCurrentLanguage(LANGUAGE::SPANISH); }
void Texts::SetFrench() { SetCurrentLanguage(LANGUAGE::FRENCH); }
void Texts::SetGerman() { SetCurrentLanguage(LANGUAGE::GERMAN); }
void Texts::SetDutch() { SetCurrentLanguage(LANGUAGE::DUTCH); }
void Texts::SetItalian() { SetCurrentLanguage(LANGUAGE::ITALIAN); }
void Texts::SetChinese() { SetCurrentLanguage(LANGUAGE::CHINESE); }
void Texts::SetPortuguese() { SetCurrentLanguage(LANGUAGE::PORTUGUESE); }

// With the language back at NONE, a second scene resolves its own from the settings on first use.
void Texts::Park(Engine::Stash& stash) {
    stash.Keep(_currentLanguage, LANGUAGE::NONE);
    stash.Keep(OnLanguageChanged, Engine::Event<>{});
}
}  // namespace Kestravel::Language

// Kestravel::Language::Texts: every visible word in nine languages, and the current language.
//
// The tables are static, one set per process: the first Texts component to
// wake copies its font list and loads the texts file ("Language/texts", see
// JsonTexts); later components find them loaded. A file that is missing or
// malformed loads nothing, and the next component to wake tries again.
//
// The current language is read once, on first use, from the stored setting
// "SW_LANG", or detected from the system language when none is stored; the
// detected language is not stored. Setting it stores the choice (and marks
// "SW_LANG_SET"), writes the store to disk and raises OnLanguageChanged, so
// every label has its new text before the setter returns. The first explicit
// choice is always stored and announced, even when it equals the detected one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/Txt.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Font.h"

namespace Engine {
class Stash;
}

namespace Kestravel::Language {

class Texts : public Engine::Component {
public:
    // kinds
    enum class LANGUAGE : int {
        NONE = -1,
        ENGLISH = 0,
        RUSSIAN = 1,
        SPANISH = 2,
        FRENCH = 3,
        GERMAN = 4,
        DUTCH = 5,
        ITALIAN = 6,
        CHINESE = 7,
        PORTUGUESE = 8,
        TOTAL_LANGUAGES = 9,
    };
    // the text ids
    enum class TEXTS : int {
        NONE = -1,
        LOADING = 0,
        START = 1,
        BACK = 2,
        PAUSE = 3,
        RESUME = 4,
        RESTART = 5,
        MAIN_MENU = 6,
        OPTIONS = 7,
        LANGUAGE = 8,
        EXIT_CONFIRM = 9,
        YES = 10,
        NO = 11,
        STATS = 12,
        GAME_OVER = 13,
        SLOW_MOTION = 14,
        INTRO_MESSAGE_1 = 15,
        GET_READY = 16,
        NOT_BAD = 17,
        BAD = 18,
        EXCELLENT = 19,
        GOOD_JOB = 20,
        NICE = 21,
        HIGHSCORE = 22,
        ACHIEVEMENTS = 23,
        LEADERBOARDS = 24,
        PRIVACY_POLICY = 25,
        BONUS_POINTS = 26,
        NEW_HIGHSCORE = 27,
        // the achievements' titles, in the games service's order
        ACHIEVEMENT_DELIVERY_BOY = 28,
        ACHIEVEMENT_DOUGH_ROLLER = 29,
        ACHIEVEMENT_CHEFS_ASSISTANT = 30,
        ACHIEVEMENT_CHEF = 31,
        ACHIEVEMENT_MASTER_CHEF = 32,
        // on a phone held upright: turning it gives a bigger view
        TURN_HINT = 33,
        // the first game's guide, the game over's best score, the empty leaderboard
        HOW_TO_PLAY = 34,
        GUIDE_HALVES = 35,
        GUIDE_QUARTERS = 36,
        GUIDE_SLICES = 37,
        BEST = 38,
        NO_SCORES = 39,
        // the page's notice that the browser keeps nothing of the progress
        STORAGE_NOT_KEPT = 40,
        // the leaderboard's button that plays a recorded game back: offered, being fetched,
        // not to be had; and the note over the game played back, before the player's name
        WATCH = 41,
        WATCH_FETCHING = 42,
        WATCH_UNAVAILABLE = 43,
        WATCHING = 44,
        TOTAL_STRINGS = 45,
    };
    static constexpr int TOTAL_LANGUAGES = static_cast<int>(LANGUAGE::TOTAL_LANGUAGES);
    static constexpr int TOTAL_STRINGS = static_cast<int>(TEXTS::TOTAL_STRINGS);

    // stored settings
    // int: the chosen LANGUAGE
    static inline const std::string LANGUAGE_KEY = "SW_LANG";
    // int: 1 once the player has chosen a language
    static inline const std::string LANGUAGE_SET_KEY = "SW_LANG_SET";

private:
    template <typename T>
    using Row = std::array<T, TOTAL_LANGUAGES>;
    // TOTAL_STRINGS rows indexed by text id; a row the file did not fill is none
    template <typename T>
    using Table = std::array<std::optional<Row<T>>, TOTAL_STRINGS>;

    // static state
    // a font number indexes it; empty until a component with a font list wakes
    static inline std::vector<Engine::FontPtr> _fonts;
    // indexed by LANGUAGE; none until the texts are loaded
    static inline std::optional<std::array<bool, TOTAL_LANGUAGES>> _supportedLanguages;

public:
    // raised whenever the language is set, and after a reload
    static inline Engine::Event<> OnLanguageChanged;

private:
    // the four tables are loaded together or not at all
    static inline std::optional<Table<std::string>> _strings;
    static inline std::optional<Table<float>> _size;
    static inline std::optional<Table<int>> _font;
    static inline std::optional<Table<float>> _linespace;
    // NONE until first read; afterwards always a real language (0..TOTAL_LANGUAGES-1)
    static inline LANGUAGE _currentLanguage = LANGUAGE::NONE;

public:
    // scene: the fonts that the texts' font numbers index; the first component
    // with a non-empty list provides them, later lists are ignored
    std::vector<Engine::FontPtr> Fonts;

    // current language
    static LANGUAGE CurrentLanguage();
    // A value outside the nine languages is refused with a log line.
    static void SetCurrentLanguage(LANGUAGE value);
    // the system language if the texts offer it, else ENGLISH
    static LANGUAGE SysLang();
    // true while the stored "SW_LANG_SET" is 0 or absent
    static bool LanguageNeverSet();
    // the languages the texts file offers; none until it is loaded
    static const std::optional<std::array<bool, TOTAL_LANGUAGES>>& SupportedLanguages() { return _supportedLanguages; }
    // The language a system language code stands for, before the supported
    // check. Codes are matched on their first subtag, in any case, with or
    // without region, script or encoding ("de", "de-AT", "de_DE.UTF-8"):
    //   nl DUTCH, fr FRENCH, de GERMAN, it ITALIAN, pt PORTUGUESE, ru RUSSIAN,
    //   es SPANISH, zh CHINESE. Every Chinese code gives CHINESE, simplified
    //   ("zh-hans", "zh_CN", ...) and traditional ("zh-hant", "zh_TW", ...)
    //   alike, as the window backend, which reports the language subtag only.
    // Everything else is ENGLISH: "en" and unknown codes.
    static LANGUAGE LanguageFromCode(std::string_view code);

    // lookups in the current language
    // "" for NONE, an unknown id, an unfilled row or before the texts are
    // loaded. The reference stays valid until the texts are loaded again.
    static const std::string& Get(TEXTS text);
    // 1 for NONE, an unknown id, an unfilled row or before the texts are loaded
    static float GetSize(TEXTS text);
    // the font the row names, else defaultFont (no fonts, texts not loaded,
    // unknown id, unfilled row, a font number with no font behind it)
    static Engine::FontPtr GetFont(TEXTS text, Engine::FontPtr defaultFont);
    // 1 before the texts are loaded, for an unknown id or an unfilled row
    static float GetFontSpacing(TEXTS text);
    // none for NONE
    static std::optional<Txt> GetTxt(TEXTS text, Engine::FontPtr defaultFont);

    // Returns every static (fonts, tables, current language, listeners) to the
    // state of a fresh process, so tests that load texts or build several
    // scenes start clean. The game never calls it.
    static void ResetForTests();
    // keeps the current language and the listeners aside for a second scene (Engine::Stash),
    // leaving them as a fresh start has them; the loaded tables and fonts stay, being the same for every scene
    static void Park(Engine::Stash& stash);
    // true once a texts file has been loaded
    static bool Loaded() { return _linespace.has_value(); }

    // operations (may be triggered from the scene)
    // loads the texts file again, then raises OnLanguageChanged
    void Reload();
    void SetEnglish();
    void SetRussian();
    void SetSpanish();
    void SetFrench();
    void SetGerman();
    void SetDutch();
    void SetItalian();
    void SetChinese();
    void SetPortuguese();

protected:
    // lifecycle: wakes before any label starts, so labels find the tables loaded
    void Awake() override;

private:
    // replaces the tables from the texts file; a missing or malformed file changes nothing
    static void LoadTexts();
    // the row of a loaded table for a text id, or null
    template <typename T>
    static const Row<T>* RowOf(const std::optional<Table<T>>& table, TEXTS text);
};

}  // namespace Kestravel::Language

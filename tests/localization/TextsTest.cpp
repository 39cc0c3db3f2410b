/*
 * Checks how texts and the current language are loaded, detected, stored and looked up through the
 * static interface of Texts. A test usually sets the device language or a stored setting first,
 * then writes a text file and adds a component with the fixture's Load, and only then asks for a
 * language or a text. That order matters because the first read of the current language is kept
 * for the rest of the process, as are the loaded tables and the first font list that is not empty.
 * Tests that run several cases in one body therefore reset Texts before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "localization/Texts.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/Settings.h"

using namespace LocalizationTest;

namespace {

// what the store holds on disk, read back from the file
int StoredOnDisk(const std::string& key) {
    // Loading again makes the answer come from the file. The -1 marks an absent key and cannot be
    // mistaken for a language, since the tests below treat -1 as a value that names none.
    Engine::Settings::Load();
    return Engine::Settings::GetInt(key, -1);
}

// Tests compare the results of separate calls with ==, so they rely on Load giving equal pointers
// for the same path and index.
Engine::FontPtr Dejavu() { return Engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0); }
// This must be a different font from the one above. Tests put one in the font list and pass the
// other as the caller's default, so with equal pointers a wrong choice would go unnoticed.
Engine::FontPtr Wqy() { return Engine::Font::Load("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0); }

// ---- system language codes

struct CodeCase {
    const char* code;
    LANGUAGE expected;
};

// Holds no state and loads no texts, because LanguageFromCode needs only the code it is given.
class SystemLanguageCode : public ::testing::TestWithParam<CodeCase> {};

}  // namespace

TEST_P(SystemLanguageCode, MapsToItsLanguage) {
    // The code is added to the message because a failing case is otherwise known only by its
    // index.
    EXPECT_EQ(Texts::LanguageFromCode(GetParam().code), GetParam().expected) << GetParam().code;
}

// The two letters before a '-', '_' or '.' decide, and the region after them does not:
// "de_DE.UTF-8" gives German just as "de" does. A third letter breaks the match, so "deu" and
// "zho" end in English, as do an unknown language and the empty code.
INSTANTIATE_TEST_SUITE_P(
    Codes, SystemLanguageCode,
    ::testing::Values(CodeCase{"en", LANGUAGE::ENGLISH}, CodeCase{"en-us", LANGUAGE::ENGLISH},
                      CodeCase{"ru", LANGUAGE::RUSSIAN}, CodeCase{"es-mx", LANGUAGE::SPANISH},
                      CodeCase{"fr_ca", LANGUAGE::FRENCH}, CodeCase{"de", LANGUAGE::GERMAN},
                      CodeCase{"de-at", LANGUAGE::GERMAN}, CodeCase{"de_DE.UTF-8", LANGUAGE::GERMAN},
                      CodeCase{"nl-be", LANGUAGE::DUTCH}, CodeCase{"it", LANGUAGE::ITALIAN},
                      CodeCase{"pt-br", LANGUAGE::PORTUGUESE}, CodeCase{"pt_pt", LANGUAGE::PORTUGUESE},
                      // every Chinese is Chinese, with or without a script or region,
                      // as the window backend (which passes on only "zh") has it
                      CodeCase{"zh", LANGUAGE::CHINESE}, CodeCase{"zh.utf-8", LANGUAGE::CHINESE},
                      CodeCase{"zh-hans", LANGUAGE::CHINESE}, CodeCase{"zh_cn", LANGUAGE::CHINESE},
                      CodeCase{"zh_CN.UTF-8", LANGUAGE::CHINESE}, CodeCase{"zh-sg", LANGUAGE::CHINESE},
                      CodeCase{"zh-hant", LANGUAGE::CHINESE}, CodeCase{"zh-tw", LANGUAGE::CHINESE},
                      CodeCase{"zh_TW", LANGUAGE::CHINESE}, CodeCase{"zh_hk", LANGUAGE::CHINESE},
                      CodeCase{"zho", LANGUAGE::ENGLISH}, CodeCase{"ja", LANGUAGE::ENGLISH},
                      CodeCase{"", LANGUAGE::ENGLISH}, CodeCase{"deu", LANGUAGE::ENGLISH}));

// ---- first start: detection

class TextsLanguageTest : public LocalizationFixture {};

// The fixture's Entry gives each language its own text by adding the language key to the stem, so
// "start-de" proves that the German column was read. Detection leaves no trace in the settings:
// both keys stay absent, which keeps a detected language apart from one the player chose.
TEST_F(TextsLanguageTest, GermanDeviceWithGermanSupportedStartsInGermanAndStoresNothing) {
    Engine::Application::SetSystemLanguage("de");
    Load(File(Supported({"en", "de"}), {Entry(1, "start")}));
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::GERMAN);
    EXPECT_TRUE(Texts::LanguageNeverSet());
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-de");
    EXPECT_FALSE(Engine::Settings::HasKey(Texts::LANGUAGE_KEY));
    EXPECT_FALSE(Engine::Settings::HasKey(Texts::LANGUAGE_SET_KEY));
    // The same key is looked up once more after a fresh load, so a value written only to the file
    // would show up too.
    EXPECT_EQ(StoredOnDisk(Texts::LANGUAGE_KEY), -1);
}

// A device language counts only if the file offers it. With "de" on the device and only "en" and
// "ru" in the file, the answer is English, not the first language on the list.
TEST_F(TextsLanguageTest, DetectionFallsBackToEnglish) {
    struct Case {
        const char* device;
        std::vector<std::string> supported;
        const char* why;
    };
    const Case cases[] = {
        {"de", {"en", "ru"}, "German not offered"},
        {"zh_CN", {"en", "de"}, "Chinese not offered"},
        {"ja", {"en", "ch", "de"}, "a language the game does not know"},
    };
    for (const Case& c : cases) {
        // Without the reset, the second case would answer with the language and the tables of the
        // first one.
        Texts::ResetForTests();
        Engine::Application::SetSystemLanguage(c.device);
        // No entries are needed, since detection looks only at the list of supported languages.
        Load(File(Supported(c.supported), {}));
        EXPECT_EQ(Texts::SysLang(), LANGUAGE::ENGLISH) << c.why;
        EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::ENGLISH) << c.why;
    }
}

// The device says "zh" while the text file uses the key "ch", so this also covers the step from
// one spelling to the other.
TEST_F(TextsLanguageTest, AChineseDeviceStartsInChineseWhateverItsRegion) {
    for (const char* device : {"zh", "zh_CN", "zh_TW", "zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(device);
        Texts::ResetForTests();
        Engine::Application::SetSystemLanguage(device);
        Load(File(Supported({"en", "ch"}), {Entry(1, "start")}));
        EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::CHINESE);
        EXPECT_EQ(Texts::Get(TEXTS::START), "start-ch");
    }
}

// No text file is written before the component is added, so there is no list of supported
// languages. German then counts as not offered, although the device asks for it.
TEST_F(TextsLanguageTest, WithoutTextsEveryDeviceIsEnglish) {
    Engine::Application::SetSystemLanguage("de");
    AddTexts();
    // An assertion, because the expectations below mean nothing if texts were loaded after all.
    ASSERT_FALSE(Texts::Loaded());
    EXPECT_FALSE(Texts::SupportedLanguages().has_value());
    EXPECT_EQ(Texts::SysLang(), LANGUAGE::ENGLISH);
}

// The language is settled by the first call of CurrentLanguage. The device changes to Italian
// afterwards, which the file also offers, and the answer is still French.
TEST_F(TextsLanguageTest, TheFirstReadDecidesForTheRestOfTheProcess) {
    Engine::Application::SetSystemLanguage("fr");
    Load(File(AllSupported(), {}));
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::FRENCH);
    Engine::Application::SetSystemLanguage("it");
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::FRENCH);
}

// The check against the supported list applies to detection only. Dutch is stored and the file
// lists just "en" and "de", yet Dutch is used. It has a text because Entry fills the languages the
// file does not list as well.
TEST_F(TextsLanguageTest, AStoredChoiceIsUsedEvenWhenNotOffered) {
    Engine::Settings::SetInt(Texts::LANGUAGE_KEY, static_cast<int>(LANGUAGE::DUTCH));
    Engine::Application::SetSystemLanguage("de");
    Load(File(Supported({"en", "de"}), {Entry(1, "start")}));
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::DUTCH);
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-nl");
}

TEST_F(TextsLanguageTest, AStoredValueThatNamesNoLanguageFallsBackToDetection) {
    Engine::Application::SetSystemLanguage("ru");
    // Valid numbers run from 0 to 8, so 9 is the first one past the end, -1 lies just before the
    // start and 42 is far outside.
    for (int bad : {42, -1, 9}) {
        Texts::ResetForTests();
        Load(File(AllSupported(), {Entry(1, "start")}));
        // The setting is written after loading but before the first read of the language, which is
        // when a stored value is looked at.
        Engine::Settings::SetInt(Texts::LANGUAGE_KEY, bad);
        EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::RUSSIAN) << bad;
        EXPECT_EQ(Texts::Get(TEXTS::START), "start-ru") << bad;
    }
    // The last case stores a string where a number belongs. Although "de" is a valid device code,
    // it is not taken as German, and detection gives Russian again.
    Texts::ResetForTests();
    Load(File(AllSupported(), {}));
    Engine::Settings::SetString(Texts::LANGUAGE_KEY, "de");
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::RUSSIAN);
    EXPECT_TRUE(log.Contains("names no language"));
}

// ---- setting the language

TEST_F(TextsLanguageTest, TheFirstChoiceIsStoredAndAnnouncedEvenWhenItEqualsTheDetectedOne) {
    // The counter goes 0, 1, 1, 2. Choosing German counts although German was already detected,
    // because no choice had been made yet. Choosing it again changes nothing and stays silent,
    // while Italian is a real change.
    Engine::Application::SetSystemLanguage("de");
    Load(File(AllSupported(), {}));
    int raised = 0;
    Texts::OnLanguageChanged.Add([&] { ++raised; });
    // This read fixes the detected language first, so that the next call really sets the language
    // already in use.
    ASSERT_EQ(Texts::CurrentLanguage(), LANGUAGE::GERMAN);

    Texts::SetCurrentLanguage(LANGUAGE::GERMAN);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Texts::LanguageNeverSet());
    // written through to disk, so the choice survives the program's end
    EXPECT_EQ(StoredOnDisk(Texts::LANGUAGE_KEY), 4);
    // The second key records that a choice was made. It is what lets a chosen German be told from
    // a detected one.
    EXPECT_EQ(StoredOnDisk(Texts::LANGUAGE_SET_KEY), 1);

    // Now the language is both equal and already chosen, so no event goes out.
    Texts::SetCurrentLanguage(LANGUAGE::GERMAN);
    EXPECT_EQ(raised, 1);

    Texts::SetCurrentLanguage(LANGUAGE::ITALIAN);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::ITALIAN);
    EXPECT_EQ(StoredOnDisk(Texts::LANGUAGE_KEY), 6);
}

TEST_F(TextsLanguageTest, AChoiceFromAnEarlierRunIsKept) {
    // Both keys are written by hand before loading, to stand for what a former run left behind.
    // The test for a choice that is not offered sets only the first key.
    Engine::Settings::SetInt(Texts::LANGUAGE_KEY, static_cast<int>(LANGUAGE::SPANISH));
    Engine::Settings::SetInt(Texts::LANGUAGE_SET_KEY, 1);
    Load(File(AllSupported(), {}));
    int raised = 0;
    Texts::OnLanguageChanged.Add([&] { ++raised; });
    EXPECT_FALSE(Texts::LanguageNeverSet());
    // the labels read it at their start
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::SPANISH);
    Texts::SetCurrentLanguage(LANGUAGE::SPANISH);
    // With the choice already marked as made, setting the same language again is no change and
    // raises nothing.
    EXPECT_EQ(raised, 0);
}

// A refused value must leave everything as it was: no event, no stored key, and the language still
// counts as never set. The three values cover the two enumerators that are not languages and a
// number outside the enumeration.
TEST_F(TextsLanguageTest, AValueThatIsNoLanguageIsRefused) {
    Load(File(AllSupported(), {}));
    int raised = 0;
    Texts::OnLanguageChanged.Add([&] { ++raised; });
    for (LANGUAGE bad : {LANGUAGE::NONE, LANGUAGE::TOTAL_LANGUAGES, static_cast<LANGUAGE>(-7)}) {
        Texts::SetCurrentLanguage(bad);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Texts::LanguageNeverSet());
    EXPECT_FALSE(Engine::Settings::HasKey(Texts::LANGUAGE_KEY));
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::ENGLISH);
    EXPECT_TRUE(log.Contains("refused to set language"));
}

TEST_F(TextsLanguageTest, TheSceneSettersPickTheirLanguage) {
    Texts& texts = Load(File(AllSupported(), {}));
    // The setters are ordinary member functions, unlike the static calls in the other tests, so
    // they are held as member pointers and called on the loaded component. English comes last so
    // that it is a change from Portuguese; in first place it could pass without doing anything.
    const std::pair<void (Texts::*)(), LANGUAGE> setters[] = {
        {&Texts::SetRussian, LANGUAGE::RUSSIAN}, {&Texts::SetSpanish, LANGUAGE::SPANISH},
        {&Texts::SetFrench, LANGUAGE::FRENCH},   {&Texts::SetGerman, LANGUAGE::GERMAN},
        {&Texts::SetDutch, LANGUAGE::DUTCH},     {&Texts::SetItalian, LANGUAGE::ITALIAN},
        {&Texts::SetChinese, LANGUAGE::CHINESE}, {&Texts::SetPortuguese, LANGUAGE::PORTUGUESE},
        {&Texts::SetEnglish, LANGUAGE::ENGLISH},
    };
    for (const auto& [setter, language] : setters) {
        (texts.*setter)();
        EXPECT_EQ(Texts::CurrentLanguage(), language);
        // The setting holds the number of the enumerator, so reordering LANGUAGE would change the
        // meaning of values already stored.
        EXPECT_EQ(Engine::Settings::GetInt(Texts::LANGUAGE_KEY, -1), static_cast<int>(language));
    }
}

// ---- lookups

class TextsLookupTest : public LocalizationFixture {};

// NONE is the one id for which GetTxt returns no value at all. The loaded list holds the other
// font, so the caller's default cannot be confused with font number 0.
TEST_F(TextsLookupTest, NoneHasNoText) {
    Load(File(AllSupported(), {Entry(1, "start")}), {Dejavu()});
    EXPECT_EQ(Texts::Get(TEXTS::NONE), "");
    EXPECT_FLOAT_EQ(Texts::GetSize(TEXTS::NONE), 1.0f);
    EXPECT_FLOAT_EQ(Texts::GetFontSpacing(TEXTS::NONE), 1.0f);
    EXPECT_EQ(Texts::GetFont(TEXTS::NONE, Wqy()), Wqy());
    EXPECT_FALSE(Texts::GetTxt(TEXTS::NONE, Wqy()).has_value());
}

// Lookups are allowed before anything is loaded and with ids outside the table. They give an empty
// text, a factor of 1 and the caller's font.
TEST_F(TextsLookupTest, BeforeAnyTextsEverythingIsNeutral) {
    const Engine::FontPtr fallback = Wqy();
    for (TEXTS id : {TEXTS::START, TEXTS::BONUS_POINTS, TEXTS::TOTAL_STRINGS, static_cast<TEXTS>(-5)}) {
        EXPECT_EQ(Texts::Get(id), "");
        EXPECT_FLOAT_EQ(Texts::GetSize(id), 1.0f);
        EXPECT_FLOAT_EQ(Texts::GetFontSpacing(id), 1.0f);
        EXPECT_EQ(Texts::GetFont(id, fallback), fallback);
    }
    // Unlike NONE, a real id yields a value here, filled with the neutral answers.
    const auto txt = Texts::GetTxt(TEXTS::START, fallback);
    ASSERT_TRUE(txt.has_value());
    EXPECT_EQ(txt->Text, "");
    EXPECT_EQ(txt->Fnt, fallback);
}

TEST_F(TextsLookupTest, AnUnfilledRowOrAnIdPastTheTableIsEmpty) {
    // The only filled row has size 0.7 and spacing 1.5, so a 1.0 below cannot have come from it.
    // An empty row also differs from an entry that lacks a size, which gives 0.1.
    Load(File(AllSupported(), {Entry(1, "start", 0, 0.7f, 1.5f)}), {Dejavu()});
    for (TEXTS id : {TEXTS::BACK, static_cast<TEXTS>(25), TEXTS::TOTAL_STRINGS, static_cast<TEXTS>(1000)}) {
        EXPECT_EQ(Texts::Get(id), "");
        EXPECT_FLOAT_EQ(Texts::GetSize(id), 1.0f);
        EXPECT_FLOAT_EQ(Texts::GetFontSpacing(id), 1.0f);
        EXPECT_EQ(Texts::GetFont(id, Wqy()), Wqy());
    }
}

TEST_F(TextsLookupTest, GetTxtAnswersInTheCurrentLanguage) {
    Json entry = Entry(16, "ready", 0, 0.9f, 1.1f);
    // Entry gives the same font number, size and spacing to each language, so Chinese is changed
    // by hand to make a mix-up of columns visible.
    entry["font"]["ch"] = 1;
    entry["size"]["ch"] = 0.8f;
    Load(File(AllSupported(), {entry}), {Dejavu(), Wqy()});

    // The default font is null, so the fonts found here must come from the list.
    auto txt = Texts::GetTxt(TEXTS::GET_READY, nullptr);
    ASSERT_TRUE(txt.has_value());
    EXPECT_EQ(txt->Text, "ready-en");
    EXPECT_EQ(txt->Fnt, Dejavu());
    EXPECT_FLOAT_EQ(txt->Size, 0.9f);
    EXPECT_FLOAT_EQ(txt->LineSpacing, 1.1f);

    // Switching the language is enough for the next lookup to answer from another column, with no
    // reload.
    Texts::SetCurrentLanguage(LANGUAGE::CHINESE);
    txt = Texts::GetTxt(TEXTS::GET_READY, nullptr);
    ASSERT_TRUE(txt.has_value());
    EXPECT_EQ(txt->Text, "ready-ch");
    EXPECT_EQ(txt->Fnt, Wqy());
    EXPECT_FLOAT_EQ(txt->Size, 0.8f);
}

TEST_F(TextsLookupTest, AbsentValuesTakeTheirDefaults) {
    // This entry has no "size" and no "linespacing" at all, and names a font for English only. The
    // next one has both objects but lacks a single key in each, because the two gaps are separate
    // cases for the reader of the file.
    Json bare = {{"id", 7}, {"text", {{"en", "Options"}, {"de", "Optionen"}}}, {"font", {{"en", 1}}}};
    Json partial = Entry(8, "language", 1, 0.6f, 1.4f);
    partial["size"].erase("ru");
    partial["linespacing"].erase("ru");
    Load(File(AllSupported(), {bare, partial}), {Dejavu(), Wqy()});

    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        // A missing size is 0.1, not the 1.0 that an unfilled row gives.
        EXPECT_FLOAT_EQ(Texts::GetSize(TEXTS::OPTIONS), 0.1f) << l;
        EXPECT_FLOAT_EQ(Texts::GetFontSpacing(TEXTS::OPTIONS), 1.0f) << l;
    }
    Texts::SetCurrentLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(Texts::Get(TEXTS::OPTIONS), "Options");
    EXPECT_EQ(Texts::GetFont(TEXTS::OPTIONS, nullptr), Wqy());
    // French has no text in this entry, and the answer is an empty string, not the English text.
    Texts::SetCurrentLanguage(LANGUAGE::FRENCH);
    EXPECT_EQ(Texts::Get(TEXTS::OPTIONS), "");
    // a missing font key is font number 0
    EXPECT_EQ(Texts::GetFont(TEXTS::OPTIONS, nullptr), Dejavu());
    // single keys missing from "size" and "linespacing"
    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    EXPECT_FLOAT_EQ(Texts::GetSize(TEXTS::LANGUAGE), 0.1f);
    EXPECT_FLOAT_EQ(Texts::GetFontSpacing(TEXTS::LANGUAGE), 1.0f);
    // German in the same entry keeps its own values, so a gap in one language does not spread to
    // the others.
    Texts::SetCurrentLanguage(LANGUAGE::GERMAN);
    EXPECT_FLOAT_EQ(Texts::GetSize(TEXTS::LANGUAGE), 0.6f);
    EXPECT_FLOAT_EQ(Texts::GetFontSpacing(TEXTS::LANGUAGE), 1.4f);
}

TEST_F(TextsLookupTest, TheLaterOfTwoEntriesWithOneIdWins) {
    // The entry for id 6 stands between the two for id 5, which shows that the repeat replaces
    // only its own row. The size changes along with the text, from 0.3 to 0.4.
    Load(File(AllSupported(), {Entry(5, "first", 0, 0.3f), Entry(6, "menu"), Entry(5, "second", 0, 0.4f)}));
    EXPECT_EQ(Texts::Get(TEXTS::RESTART), "second-en");
    EXPECT_FLOAT_EQ(Texts::GetSize(TEXTS::RESTART), 0.4f);
    EXPECT_EQ(Texts::Get(TEXTS::MAIN_MENU), "menu-en");
}

TEST_F(TextsLookupTest, IdsOutsideTheTableAreSkipped) {
    constexpr int past = Texts::TOTAL_STRINGS, last = Texts::TOTAL_STRINGS - 1;
    // Both edges are tested from either side: -1 and TOTAL_STRINGS are skipped and logged, while 0
    // and TOTAL_STRINGS - 1 are kept. A bad entry does not stop the ones after it from being read.
    Load(File(AllSupported(), {Entry(-1, "minus"), Entry(past, "past"), Entry(last, "last"), Entry(0, "first")}));
    EXPECT_EQ(Texts::Get(static_cast<TEXTS>(last)), "last-en");
    EXPECT_EQ(Texts::Get(TEXTS::LOADING), "first-en");
    EXPECT_TRUE(log.Contains("id " + std::to_string(past)));
    EXPECT_TRUE(log.Contains("id -1"));
}

TEST_F(TextsLookupTest, AFontNumberWithoutAFontGivesTheCallersDefault) {
    const Engine::FontPtr fallback = Wqy();
    struct Case {
        int number;
        std::vector<Engine::FontPtr> fonts;
        Engine::FontPtr expected;
        const char* why;
    };
    // The list holds the first font twice where it can, so the only way to get the second font is
    // through the caller's default. Number 1 is the last valid index of two fonts and number 2 is
    // the first one past them.
    const Case cases[] = {
        {1, {Dejavu(), Dejavu()}, Dejavu(), "a font at the number"},
        {2, {Dejavu(), Dejavu()}, fallback, "past the list"},
        {-1, {Dejavu(), Dejavu()}, fallback, "a negative number"},
        {1, {Dejavu(), nullptr}, fallback, "a list entry that failed to load"},
        {0, {}, fallback, "no font list at all"},
    };
    for (const Case& c : cases) {
        // Needed for the fonts as well as the texts, because a list once taken is not replaced by
        // that of a later component.
        Texts::ResetForTests();
        Load(File(AllSupported(), {Entry(2, "back", c.number)}), c.fonts);
        EXPECT_EQ(Texts::GetFont(TEXTS::BACK, fallback), c.expected) << c.why;
        // GetTxt has to settle on the same font as GetFont. The result is used without a check,
        // since a real id always has a value here.
        EXPECT_EQ(Texts::GetTxt(TEXTS::BACK, fallback)->Fnt, c.expected) << c.why;
    }
}

// ---- the component

class TextsComponentTest : public LocalizationFixture {};

TEST_F(TextsComponentTest, TheFirstFontListIsKept) {
    // The file is written before the first component, so what differs between the three components
    // is only their font list.
    WriteTexts(File(AllSupported(), {Entry(1, "start", 0)}));
    AddTexts({});
    AddTexts({Wqy()});
    AddTexts({Dejavu()});
    // an empty list claims nothing, so the second component's list is the one
    EXPECT_EQ(Texts::GetFont(TEXTS::START, nullptr), Wqy());
}

TEST_F(TextsComponentTest, AComponentAfterAMissingFileTriesAgain) {
    // No file exists yet. The failure is logged and Texts stays unloaded, which leaves the next
    // component free to try.
    AddTexts();
    EXPECT_FALSE(Texts::Loaded());
    EXPECT_TRUE(log.Contains("no texts loaded"));
    WriteTexts(File(AllSupported(), {Entry(1, "start")}));
    AddTexts();
    EXPECT_TRUE(Texts::Loaded());
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-en");
    // once loaded, a later component leaves the tables alone
    WriteTexts(File(AllSupported(), {Entry(1, "other")}));
    AddTexts();
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-en");
}

// The new file has one row and one language where the old one had two rows and all languages, so
// anything merged instead of replaced would show.
TEST_F(TextsComponentTest, ReloadReplacesTheTablesAndAnnouncesIt) {
    Texts& texts = Load(File(AllSupported(), {Entry(1, "start"), Entry(2, "back")}));
    int raised = 0;
    Texts::OnLanguageChanged.Add([&] { ++raised; });
    WriteTexts(File(Supported({"en"}), {Entry(1, "begin")}));
    texts.Reload();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Texts::Get(TEXTS::START), "begin-en");
    // entirely replaced: a row the new file lacks is empty
    EXPECT_EQ(Texts::Get(TEXTS::BACK), "");
    EXPECT_FALSE((*Texts::SupportedLanguages())[static_cast<int>(LANGUAGE::GERMAN)]);
}

// The event goes out even when the file cannot be read, so a listener must not take it as proof of
// new texts. The tables are given up only once a new file has been read in full.
TEST_F(TextsComponentTest, ReloadOfABrokenFileKeepsWhatWasLoaded) {
    Texts& texts = Load(File(AllSupported(), {Entry(1, "start")}));
    int raised = 0;
    Texts::OnLanguageChanged.Add([&] { ++raised; });
    WriteTexts(std::string("{\"supportedLanguages\": {"));
    texts.Reload();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-en");
    // A file that is gone is treated like a broken one.
    RemoveTexts();
    texts.Reload();
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-en");
}

TEST_F(TextsComponentTest, SupportedLanguagesFollowTheFileKeys) {
    // The keys are given out of order on purpose, since a key's place in the file must not decide
    // its index.
    Load(File(Supported({"prt", "ch", "ru"}), {}));
    const auto& supported = Texts::SupportedLanguages();
    ASSERT_TRUE(supported.has_value());
    // Indexed by the number of the language. English is false here, so it is not added when the
    // file leaves it out.
    const bool expected[Texts::TOTAL_LANGUAGES] = {false, true, false, false, false, false, false, true, true};
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) EXPECT_EQ((*supported)[l], expected[l]) << l;
}

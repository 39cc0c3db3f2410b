/*
 * Checks how JsonTexts reads Language/texts.json and what the Texts component makes of a damaged
 * one. Damage counts on two levels: a fault in the outer structure or in the language flags makes
 * the whole file count as missing, while a fault inside one entry drops that entry and keeps its
 * neighbours. The tests write a file through the fixture, load it with JsonTexts or through a
 * Texts component, and look at both the result and the log. Most cases in the two parameterized
 * suites take a good file or entry and spoil one thing, so a failure points to one rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LocalizationFixture.h"
#include "localization/JsonTexts.h"
#include "localization/Texts.h"

using namespace LocalizationTest;

namespace {

class JsonTextsTest : public LocalizationFixture {};

// a good file with entries 1 ("start") and 2 ("back")
Json GoodFile() { return File(AllSupported(), {Entry(1, "start"), Entry(2, "back")}); }

}  // namespace

// ---- reading by key

TEST_F(JsonTextsTest, RecordsAreFilledByKeyInAnyOrder) {
    // Written by hand because Entry fills in every language. Here the keys are out of order, most
    // languages are absent and "comment" is unknown, and none of that may reject the entry.
    const auto texts = JsonTexts::Parse(R"({
        "texts": [ { "linespacing": {"prt": 1.5}, "size": {"de": 2}, "font": {"ch": 1},
                     "text": {"ru": "Назад", "en": "Back"}, "id": 2, "comment": "ignored" } ],
        "supportedLanguages": { "ru": true, "en": true, "nl": false }
    })");
    ASSERT_TRUE(texts.has_value());
    EXPECT_TRUE(texts->supportedLanguages.en);
    EXPECT_TRUE(texts->supportedLanguages.ru);
    EXPECT_FALSE(texts->supportedLanguages.nl);
    // an absent flag is false
    EXPECT_FALSE(texts->supportedLanguages.de);
    ASSERT_EQ(texts->texts.size(), 1u);
    const JsonTexts::TextNode& node = texts->texts[0];
    EXPECT_EQ(node.id, 2);
    EXPECT_EQ(node.text.en, "Back");
    EXPECT_EQ(node.text.ru, "Назад");
    // A language left out gets a default: no text, font 0, and the default size and line spacing
    // checked below.
    EXPECT_EQ(node.text.fr, "");
    EXPECT_EQ(node.font.ch, 1);
    EXPECT_EQ(node.font.en, 0);
    EXPECT_FLOAT_EQ(node.size.de, 2.0f);
    EXPECT_FLOAT_EQ(node.size.en, JsonTexts::DefaultSize);
    EXPECT_FLOAT_EQ(node.linespacing.prt, 1.5f);
    EXPECT_FLOAT_EQ(node.linespacing.en, JsonTexts::DefaultLineSpacing);
}

TEST_F(JsonTextsTest, LangValuesAreIndexedInLanguageOrder) {
    JsonTexts::LangString s;
    // At(l) is written by index and the fields are then read by name, so a field out of step with
    // LanguageKeys shows up. Index 0 must be en and index 8 prt.
    for (int l = 0; l < 9; ++l) s.At(l) = JsonTexts::LanguageKeys[static_cast<std::size_t>(l)];
    EXPECT_EQ(s.en, "en");
    EXPECT_EQ(s.ru, "ru");
    EXPECT_EQ(s.es, "es");
    EXPECT_EQ(s.fr, "fr");
    EXPECT_EQ(s.de, "de");
    EXPECT_EQ(s.nl, "nl");
    EXPECT_EQ(s.it, "it");
    EXPECT_EQ(s.ch, "ch");
    EXPECT_EQ(s.prt, "prt");
}

TEST_F(JsonTextsTest, TheComponentKeepsWhatItRead) {
    WriteTexts(GoodFile());
    scene.BeginBuild();
    auto& json = scene.CreateObject("Json").AddComponent<JsonTexts>();
    scene.EndBuild();
    json.LoadTexts();
    ASSERT_TRUE(json.texts.has_value());
    EXPECT_EQ(json.texts->texts.size(), 2u);
    RemoveTexts();
    json.LoadTexts();
    // A failed load clears the earlier result instead of leaving the two old entries in place.
    EXPECT_FALSE(json.texts.has_value());
}

// ---- a malformed file counts as missing

struct BrokenFile {
    // The text is a function, so the file is built when the case runs and not when the suite is
    // registered. The label only names the case in failure messages.
    const char* what;
    std::function<std::string()> text;
};

class MalformedFile : public LocalizationFixture, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(MalformedFile, IsTreatedAsMissing) {
    WriteTexts(GetParam().text());
    EXPECT_FALSE(JsonTexts::GetTexts().has_value());
    EXPECT_TRUE(log.Contains("treated as missing")) << GetParam().what;
    // The component is still created. With nothing loaded it gives empty texts and stays on
    // English, just as it would without a file.
    AddTexts();
    EXPECT_FALSE(Texts::Loaded());
    EXPECT_FALSE(Texts::SupportedLanguages().has_value());
    EXPECT_EQ(Texts::Get(TEXTS::START), "");
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::ENGLISH);
}

namespace {

// GoodFile() returns a new object on each call, so spoiling it here cannot reach another case.
std::string Without(const char* key) {
    Json file = GoodFile();
    file.erase(key);
    return file.dump();
}
// Puts a value in place of the good one. Passing null keeps the key with a null value, which is a
// different case from Without.
std::string With(const char* key, Json value) {
    Json file = GoodFile();
    file[key] = std::move(value);
    return file.dump();
}
// Spoils the German flag alone. The other eight stay valid, and the file must be refused all the
// same.
std::string Flag(Json value) {
    Json file = GoodFile();
    file["supportedLanguages"]["de"] = std::move(value);
    return file.dump();
}

}  // namespace

// In "cut short", the dump lists its keys in sorted order, so 60 characters end in the middle of
// the "es" flag with every brace still open. The bytes ff and fe cannot occur in UTF-8. "An array"
// wraps a perfectly good file, which shows that the top level itself must be an object.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFile,
    ::testing::Values(BrokenFile{"empty", [] { return std::string(); }},
                      BrokenFile{"not JSON", [] { return std::string("Loading... Start Back"); }},
                      BrokenFile{"cut short", [] { return GoodFile().dump().substr(0, 60); }},
                      BrokenFile{"bad UTF-8", [] { return std::string("{\"texts\": [\"\xff\xfe\"]}"); }},
                      BrokenFile{"an array", [] { return Json::array({GoodFile()}).dump(); }},
                      BrokenFile{"a number", [] { return std::string("28"); }},
                      BrokenFile{"no flags", [] { return Without("supportedLanguages"); }},
                      BrokenFile{"flags not an object", [] { return With("supportedLanguages", Json::array({true})); }},
                      BrokenFile{"a flag a string", [] { return Flag("yes"); }},
                      BrokenFile{"a flag a number", [] { return Flag(1); }},
                      BrokenFile{"no texts", [] { return Without("texts"); }},
                      BrokenFile{"texts an object", [] { return With("texts", Entry(1, "start")); }},
                      BrokenFile{"texts null", [] { return With("texts", nullptr); }}));

TEST_F(JsonTextsTest, AMissingFileIsReportedAndLoadsNothing) {
    EXPECT_FALSE(JsonTexts::GetTexts().has_value());
    EXPECT_TRUE(log.Contains("Language/texts"));
    AddTexts();
    EXPECT_FALSE(Texts::Loaded());
}

// ---- a malformed entry is skipped, the rest is kept

struct BrokenEntry {
    // Edits a good entry in place. As it gets the entry by reference, it can change one value or
    // replace the whole entry with a number or null.
    const char* what;
    std::function<void(Json&)> spoil;
};

class MalformedEntry : public LocalizationFixture, public ::testing::WithParamInterface<BrokenEntry> {};

TEST_P(MalformedEntry, IsSkippedAndTheOthersKept) {
    Json spoilt = Entry(2, "back");
    GetParam().spoil(spoilt);
    // The spoilt entry sits between two good ones, so a reader that stopped at the first fault
    // would lose "pause" and fail.
    Load(File(AllSupported(), {Entry(1, "start"), spoilt, Entry(3, "pause")}));
    ASSERT_TRUE(Texts::Loaded()) << GetParam().what;
    EXPECT_EQ(Texts::Get(TEXTS::START), "start-en");
    EXPECT_EQ(Texts::Get(TEXTS::BACK), "") << GetParam().what;
    EXPECT_EQ(Texts::Get(TEXTS::PAUSE), "pause-en");
    // The number is the position in the list, counted from 0, and not the id, which is 2 here and
    // in some cases is the very part that is broken.
    EXPECT_TRUE(log.Contains("entry 1 skipped")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MalformedEntry,
    ::testing::Values(BrokenEntry{"a number", [](Json& e) { e = 2; }},
                      BrokenEntry{"null", [](Json& e) { e = nullptr; }},
                      BrokenEntry{"no id", [](Json& e) { e.erase("id"); }},
                      BrokenEntry{"id a string", [](Json& e) { e["id"] = "2"; }},
                      BrokenEntry{"id a fraction", [](Json& e) { e["id"] = 2.5; }},
                      BrokenEntry{"id a bool", [](Json& e) { e["id"] = true; }},
                      BrokenEntry{"id past int", [](Json& e) { e["id"] = 4294967298LL; }},
                      BrokenEntry{"id past int64", [](Json& e) { e["id"] = 18446744073709551615ULL; }},
                      BrokenEntry{"text a string", [](Json& e) { e["text"] = "Back"; }},
                      BrokenEntry{"text an array", [](Json& e) { e["text"] = Json::array({"Back"}); }},
                      BrokenEntry{"a text a number", [](Json& e) { e["text"]["de"] = 3; }},
                      BrokenEntry{"a text null", [](Json& e) { e["text"]["en"] = nullptr; }},
                      BrokenEntry{"font a number", [](Json& e) { e["font"] = 0; }},
                      BrokenEntry{"a font a string", [](Json& e) { e["font"]["ch"] = "1"; }},
                      BrokenEntry{"a font a fraction", [](Json& e) { e["font"]["ch"] = 1.5; }},
                      BrokenEntry{"size a number", [](Json& e) { e["size"] = 0.8; }},
                      BrokenEntry{"a size a string", [](Json& e) { e["size"]["fr"] = "0.8"; }},
                      BrokenEntry{"a size past float", [](Json& e) { e["size"]["fr"] = 1e300; }},
                      BrokenEntry{"linespacing a string", [](Json& e) { e["linespacing"] = "1"; }},
                      BrokenEntry{"a line spacing a bool", [](Json& e) { e["linespacing"]["it"] = true; }}));

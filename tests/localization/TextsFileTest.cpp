// The game's own texts file, assets/Language/texts.json: complete, fitting, drawable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "localization/GameFonts.h"
#include "localization/JsonTexts.h"
#include "localization/Texts.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Utf8.h"

using namespace LocalizationTest;
using Brascotto::GameFonts;

namespace {

// Where each text is shown and the room it has there, in world units (the
// play screen is about 32 x 18): the big speech bubble takes two lines, the
// small one and the buttons one short line, menu titles one line across the
// middle of the screen, the bonus labels one line under an item.
struct Room {
    // Used in failure messages; the three limits below are what the fit test measures against.
    const char* where;
    float width;
    // Limits the line breaks in the text and also sets the height allowed for the whole block.
    int lines;
    // the largest line height that still reads as the place's text
    float maxSize;
};
constexpr Room BigBubble{"big bubble", 9.0f, 2, 0.95f};
constexpr Room SmallBubble{"small bubble", 6.0f, 1, 0.85f};
constexpr Room Button{"button", 6.0f, 1, 0.85f};
constexpr Room Title{"title", 14.0f, 1, 1.3f};
constexpr Room BonusLabel{"bonus label", 5.0f, 1, 0.7f};
// an achievement's title, before its progress on its line of the games overlay's listing
constexpr Room ListingTitle{"listing title", 10.0f, 1, 0.85f};
// the page's notice that the browser keeps no progress, on its strip at the bottom edge
constexpr Room NoticeStrip{"notice strip", 15.0f, 1, 0.6f};

struct Shown {
    TEXTS id;
    const char* name;
    Room room;
};
const Shown shownTexts[] = {
    {TEXTS::LOADING, "LOADING", Title},
    {TEXTS::START, "START", Button},
    {TEXTS::BACK, "BACK", Button},
    {TEXTS::PAUSE, "PAUSE", Title},
    {TEXTS::RESUME, "RESUME", Button},
    {TEXTS::RESTART, "RESTART", Button},
    {TEXTS::MAIN_MENU, "MAIN_MENU", Button},
    {TEXTS::OPTIONS, "OPTIONS", Button},
    {TEXTS::LANGUAGE, "LANGUAGE", Button},
    {TEXTS::EXIT_CONFIRM, "EXIT_CONFIRM", Title},
    {TEXTS::YES, "YES", Button},
    {TEXTS::NO, "NO", Button},
    {TEXTS::STATS, "STATS", Button},
    {TEXTS::GAME_OVER, "GAME_OVER", Title},
    {TEXTS::SLOW_MOTION, "SLOW_MOTION", BonusLabel},
    {TEXTS::INTRO_MESSAGE_1, "INTRO_MESSAGE_1", BigBubble},
    {TEXTS::GET_READY, "GET_READY", BigBubble},
    {TEXTS::NOT_BAD, "NOT_BAD", SmallBubble},
    {TEXTS::BAD, "BAD", SmallBubble},
    {TEXTS::EXCELLENT, "EXCELLENT", SmallBubble},
    {TEXTS::GOOD_JOB, "GOOD_JOB", SmallBubble},
    {TEXTS::NICE, "NICE", SmallBubble},
    {TEXTS::HIGHSCORE, "HIGHSCORE", Button},
    {TEXTS::ACHIEVEMENTS, "ACHIEVEMENTS", Button},
    {TEXTS::LEADERBOARDS, "LEADERBOARDS", Button},
    {TEXTS::PRIVACY_POLICY, "PRIVACY_POLICY", Button},
    {TEXTS::BONUS_POINTS, "BONUS_POINTS", BonusLabel},
    {TEXTS::NEW_HIGHSCORE, "NEW_HIGHSCORE", Title},
    {TEXTS::ACHIEVEMENT_DELIVERY_BOY, "ACHIEVEMENT_DELIVERY_BOY", ListingTitle},
    {TEXTS::ACHIEVEMENT_DOUGH_ROLLER, "ACHIEVEMENT_DOUGH_ROLLER", ListingTitle},
    {TEXTS::ACHIEVEMENT_CHEFS_ASSISTANT, "ACHIEVEMENT_CHEFS_ASSISTANT", ListingTitle},
    {TEXTS::ACHIEVEMENT_CHEF, "ACHIEVEMENT_CHEF", ListingTitle},
    {TEXTS::ACHIEVEMENT_MASTER_CHEF, "ACHIEVEMENT_MASTER_CHEF", ListingTitle},
    {TEXTS::STORAGE_NOT_KEPT, "STORAGE_NOT_KEPT", NoticeStrip},
};
const char* const languageNames[] = {"English", "Russian", "Spanish", "French",    "German",
                                     "Dutch",   "Italian", "Chinese", "Portuguese"};

class TextsFileTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // Has to come before AddTexts, since the component reads the file from the asset folder.
        // This points it at the game's own assets instead of a file written by a test.
        Engine::Resources::SetAssetFolder(std::string(BRASCOTTO_TEST_DIR) + "/../assets");
        AddTexts(GameFonts::Make());
    }
};

}  // namespace

// The log must be empty because skipped entries are reported there. Its first line is read for the
// message just when the expectation fails, and then there is one.
TEST_F(TextsFileTest, LoadsWholeWithAllNineLanguagesOffered) {
    ASSERT_TRUE(Texts::Loaded());
    // not one entry skipped, not one id out of range
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const auto& supported = Texts::SupportedLanguages();
    // Stops the test here if there is no list, because the loop below dereferences it.
    ASSERT_TRUE(supported.has_value());
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) EXPECT_TRUE((*supported)[l]) << languageNames[l];
}

// Reads the JSON itself instead of asking Texts, which would hide a gap: a missing size comes back
// as 0.1, a missing spacing as 1.0 and a missing font number as 0.
TEST_F(TextsFileTest, EveryEntryCarriesEveryKeyForEveryLanguage) {
    const auto text = Engine::Resources::LoadText(JsonTexts::ResourcePath);
    ASSERT_TRUE(text.has_value());
    const Json file = Json::parse(*text);
    // Walks the entries of the file, so texts without a row in shownTexts are covered as well.
    for (const Json& entry : file["texts"]) {
        for (const char* field : {"text", "font", "size", "linespacing"}) {
            // An assert, so that the field is not indexed below when it is missing.
            ASSERT_TRUE(entry.contains(field)) << entry["id"] << " " << field;
            for (const char* key : JsonTexts::LanguageKeys)
                EXPECT_TRUE(entry[field].contains(key)) << entry["id"] << " " << field << "." << key;
        }
    }
}

TEST_F(TextsFileTest, EveryShownTextIsFilledInEveryLanguageAndDiffersFromEnglishWhereItShould) {
    for (const Shown& s : shownTexts) {
        // The previous row left the language on Chinese, so English has to be chosen again before
        // its text is taken.
        Texts::SetCurrentLanguage(LANGUAGE::ENGLISH);
        // A string of its own, which keeps the English text while the language changes below. The
        // other languages are not compared with it, since they can rightly agree: "NO" is the same
        // word in Spanish and Italian.
        const std::string english = Texts::Get(s.id);
        for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
            Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
            EXPECT_FALSE(Texts::Get(s.id).empty()) << s.name << " in " << languageNames[l];
        }
        // Russian and Chinese share no letters with English: an English
        // string there is an untranslated one
        for (LANGUAGE l : {LANGUAGE::RUSSIAN, LANGUAGE::CHINESE}) {
            Texts::SetCurrentLanguage(l);
            EXPECT_NE(Texts::Get(s.id), english) << s.name << " in " << languageNames[static_cast<int>(l)];
        }
    }
}

TEST_F(TextsFileTest, EveryGlyphIsProvidedByItsLanguagesFont) {
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        for (const Shown& s : shownTexts) {
            // no default: every shown text names a font of the list
            const Engine::FontPtr font = Texts::GetFont(s.id, nullptr);
            ASSERT_NE(font, nullptr) << s.name << " in " << languageNames[l];
            const std::string& text = Texts::Get(s.id);
            // The loop header has no step because Next moves i past the code point it reads. A
            // Chinese character such as U+4E2D takes three bytes in UTF-8, so i goes from 0 to 3.
            for (std::size_t i = 0; i < text.size();) {
                const char32_t cp = Engine::Utf8::Next(text, i);
                // A line break is layout and has no glyph to look for.
                if (cp == U'\n') continue;
                EXPECT_TRUE(font->HasGlyph(cp)) << s.name << " in " << languageNames[l] << ": U+" << std::hex
                                                << static_cast<unsigned>(cp) << " missing from " << font->path();
            }
        }
    }
}

TEST_F(TextsFileTest, ChineseDrawsWithTheChineseFontAndTheRestWithTheLatinOne) {
    const std::vector<Engine::FontPtr> fonts = GameFonts::Make();
    // Checked before the list is indexed. The lookups below must equal these pointers although
    // SetUp made its own list with a separate call.
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[GameFonts::LATIN_CYRILLIC]->path(), GameFonts::LatinCyrillicPath);
    EXPECT_EQ(fonts[GameFonts::CHINESE]->path(), GameFonts::ChinesePath);
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        const int wanted = l == static_cast<int>(LANGUAGE::CHINESE) ? GameFonts::CHINESE : GameFonts::LATIN_CYRILLIC;
        for (const Shown& s : shownTexts)
            EXPECT_EQ(Texts::GetFont(s.id, nullptr), fonts[static_cast<std::size_t>(wanted)])
                << s.name << " in " << languageNames[l];
    }
}

// Measures with a real text mesh instead of counting letters, since the width depends on the font
// and size of each language.
TEST_F(TextsFileTest, EveryShownTextFitsWhereItIsShown) {
    scene.BeginBuild();
    auto& mesh = scene.CreateObject("Probe").AddComponent<Engine::TextMesh>();
    scene.EndBuild();
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        for (const Shown& s : shownTexts) {
            // GetTxt is empty for the id NONE, which has no row in the table, so a value is
            // required here.
            const auto txt = Texts::GetTxt(s.id, nullptr);
            ASSERT_TRUE(txt.has_value());
            // One mesh serves all rounds; font, size, spacing and text are all replaced, so
            // nothing of the previous text enters the bounds.
            mesh.font = txt->Fnt;
            mesh.characterSize = txt->Size;
            mesh.lineSpacing = txt->LineSpacing;
            mesh.SetText(txt->Text);
            const Engine::Bounds b = mesh.localBounds();
            // A text without a line break counts as one line.
            const int lines = 1 + static_cast<int>(std::count(txt->Text.begin(), txt->Text.end(), '\n'));
            const std::string what = std::string(s.name) + " in " + languageNames[l] + " (" + s.room.where + ")";
            EXPECT_LE(b.size().x, s.room.width) << what;
            EXPECT_LE(lines, s.room.lines) << what;
            // The limit uses the lines of the room, not of the text. For the big bubble with
            // spacing 1.1 it is 0.95 * (1 + 1 * 1.1) = 1.995; for a room of one line the spacing
            // drops out and maxSize remains. The small addend absorbs float rounding.
            EXPECT_LE(b.size().y, s.room.maxSize * (1 + (s.room.lines - 1) * txt->LineSpacing) + 1e-4f) << what;
            // Needed beside the height check: a single line of size 1.5 would pass the 1.9 of the
            // big bubble but is too large for it.
            EXPECT_LE(txt->Size, s.room.maxSize) << what;
            // still readable: not shrunk below two thirds of the place's size
            EXPECT_GE(txt->Size, s.room.maxSize * 0.66f) << what;
            // Applies to texts of one line too, where the spacing has no effect on the height
            // limit.
            EXPECT_GE(txt->LineSpacing, 0.9f) << what;
        }
    }
}

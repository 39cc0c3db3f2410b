/*
 * Checks how a text label fills its text meshes from the localized tables. A test builds labels on
 * a scene loaded with two entries, runs a frame so that the labels start, then changes the
 * language, the id or the mesh and reads the meshes back. The language, the tables and the change
 * event are static state of Texts, so one setter call reaches the started labels together. The
 * label's fields have to be filled before the first frame, because that is when it first renders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

using namespace LocalizationTest;
using Kestravel::Language::MultiLanguageText;

namespace {

// Expectations compare fonts from separate calls, so loading the same path again has to yield an
// equal FontPtr.
Engine::FontPtr Dejavu() { return Engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0); }
Engine::FontPtr Wqy() { return Engine::Font::Load("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0); }

class MultiLanguageTextTest : public LocalizationFixture {
protected:
    // texts for START (font 0, Chinese font 1, sizes per language) and BACK (no "font" key)
    void SetUp() override {
        LocalizationFixture::SetUp();
        Json start = Entry(1, "start", 0, 0.8f, 1.0f);
        // Number 1 is Wqy in the list passed to Load below; the other languages stay on number 0,
        // Dejavu. A font change is therefore visible when switching to Chinese.
        start["font"]["ch"] = 1;
        // Russian alone departs from the common 0.8 and 1.0, so a value left over from another
        // language shows up in the expectations.
        start["size"]["ru"] = 0.7f;
        start["linespacing"]["ru"] = 1.2f;
        Json back = Entry(2, "back");
        back.erase("font");
        back["font"] = Json::object();
        // The list has two fonts, so 5 finds none and English falls back to the caller's font.
        // Other languages have no number here and would take number 0, so tests of the fallback
        // stay in English.
        back["font"]["en"] = 5;  // no font behind number 5
        Load(File(AllSupported(), {start, back}), {Dejavu(), Wqy()});
    }

    // Plain pointers to components on scene objects; they must not be used once the object is
    // destroyed.
    struct Label {
        MultiLanguageText* label;
        std::vector<Engine::TextMesh*> meshes;
    };
    // a label on its own object with `meshes` text meshes on children; it starts at the next frame
    Label AddLabel(TEXTS id, int meshes = 1, std::string prefix = "", std::string suffix = "") {
        // The fields are set between BeginBuild and EndBuild, so the label has its id and meshes
        // before the frame that starts it.
        scene.BeginBuild();
        auto& go = scene.CreateObject("Label");
        Label made{&go.AddComponent<MultiLanguageText>(), {}};
        for (int i = 0; i < meshes; ++i) {
            auto& child = scene.CreateObject("Mesh" + std::to_string(i), &go.transform());
            made.meshes.push_back(&child.AddComponent<Engine::TextMesh>());
        }
        made.label->_content = id;
        // The order matters: the font of the first mesh serves as the default for all of them.
        made.label->_text = made.meshes;
        made.label->PreFix = std::move(prefix);
        made.label->PostFix = std::move(suffix);
        scene.EndBuild();
        return made;
    }
};

}  // namespace

TEST_F(MultiLanguageTextTest, StartRendersTheTextInTheCurrentLanguage) {
    Label l = AddLabel(TEXTS::START);
    host.Frame();
    const Engine::TextMesh& mesh = *l.meshes[0];
    EXPECT_EQ(mesh.text(), "start-en");
    EXPECT_EQ(mesh.font, Dejavu());
    EXPECT_FLOAT_EQ(mesh.characterSize, 0.8f);
    EXPECT_FLOAT_EQ(mesh.lineSpacing, 1.0f);
}

// No frame runs between the setter and the expectations, so the new text must be written during
// the call. The hidden label is switched off after the frame, when it has already started and
// listens.
TEST_F(MultiLanguageTextTest, ALanguageChangeReRendersEveryStartedLabelWithinTheSetter) {
    Label shown = AddLabel(TEXTS::START);
    Label hidden = AddLabel(TEXTS::START);
    host.Frame();
    hidden.label->gameObject().SetActive(false);

    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    for (const Label* l : {&shown, &hidden}) {
        EXPECT_EQ(l->meshes[0]->text(), "start-ru");
        EXPECT_FLOAT_EQ(l->meshes[0]->characterSize, 0.7f);
        EXPECT_FLOAT_EQ(l->meshes[0]->lineSpacing, 1.2f);
    }
    Texts::SetCurrentLanguage(LANGUAGE::CHINESE);
    EXPECT_EQ(hidden.meshes[0]->text(), "start-ch");
    EXPECT_EQ(hidden.meshes[0]->font, Wqy());
}

TEST_F(MultiLanguageTextTest, PrefixAndSuffixJoinTheTextWithNothingBetween) {
    Label l = AddLabel(TEXTS::START, 1, "> ", "!");
    host.Frame();
    EXPECT_EQ(l.meshes[0]->text(), "> start-en!");
    Texts::SetCurrentLanguage(LANGUAGE::GERMAN);
    EXPECT_EQ(l.meshes[0]->text(), "> start-de!");
}

// With NONE the brackets go too: the result is an empty string, not "[]".
TEST_F(MultiLanguageTextTest, SetTextNoneEmptiesAndAValidIdFillsAgain) {
    Label l = AddLabel(TEXTS::START, 2, "[", "]");
    host.Frame();
    l.label->SetText(TEXTS::NONE);
    EXPECT_EQ(l.label->content(), TEXTS::NONE);
    for (auto* mesh : l.meshes) EXPECT_EQ(mesh->text(), "");
    // a language change keeps it empty
    Texts::SetCurrentLanguage(LANGUAGE::FRENCH);
    for (auto* mesh : l.meshes) EXPECT_EQ(mesh->text(), "");
    // French was chosen while the label was empty, so the lookup must use the language of now, not
    // the one of the last rendered text.
    l.label->SetText(TEXTS::START);
    for (auto* mesh : l.meshes) EXPECT_EQ(mesh->text(), "[start-fr]");
}

TEST_F(MultiLanguageTextTest, TextAndShadowGetTheSameTextFontSizeAndSpacing) {
    Label l = AddLabel(TEXTS::START, 2);
    host.Frame();
    // Russian comes first to put 0.7 and 1.2 on the meshes; Chinese then has to bring back 0.8 and
    // 1.0 on both.
    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    Texts::SetCurrentLanguage(LANGUAGE::CHINESE);
    for (auto* mesh : l.meshes) {
        EXPECT_EQ(mesh->text(), "start-ch");
        EXPECT_EQ(mesh->font, Wqy());
        EXPECT_FLOAT_EQ(mesh->characterSize, 0.8f);
        EXPECT_FLOAT_EQ(mesh->lineSpacing, 1.0f);
    }
}

TEST_F(MultiLanguageTextTest, WithoutAFontForTheIdEveryMeshTakesTheFirstMeshsFont) {
    Label l = AddLabel(TEXTS::BACK, 2);
    // The two meshes start with different fonts, set before the frame, so the second one ending
    // with Wqy shows that the default comes from the first mesh.
    l.meshes[0]->font = Wqy();
    l.meshes[1]->font = Dejavu();
    host.Frame();
    EXPECT_EQ(l.meshes[0]->text(), "back-en");
    EXPECT_EQ(l.meshes[0]->font, Wqy());
    EXPECT_EQ(l.meshes[1]->font, Wqy());
}

TEST_F(MultiLanguageTextTest, RefreshReadsTheTablesAgain) {
    Label l = AddLabel(TEXTS::START);
    host.Frame();
    // Written straight to the mesh, past the label. Neither id nor language changes, so Refresh
    // has to render without comparing them.
    l.meshes[0]->SetText("scribbled");
    l.label->Refresh();
    EXPECT_EQ(l.meshes[0]->text(), "start-en");
}

TEST_F(MultiLanguageTextTest, ALabelWithoutMeshesOrWithAMissingOneIsHarmless) {
    Label none = AddLabel(TEXTS::START, 0);
    Label gap = AddLabel(TEXTS::START, 1);
    // The gap sits at index 0, the very place the default font is taken from.
    gap.label->_text.insert(gap.label->_text.begin(), nullptr);
    host.Frame();
    // BACK has no font in English, so the label needs a default, yet it has no first mesh to take
    // one from.
    none.label->SetText(TEXTS::BACK);
    Texts::SetCurrentLanguage(LANGUAGE::DUTCH);
    EXPECT_EQ(gap.meshes[0]->text(), "start-nl");
    gap.label->SetText(TEXTS::NONE);
    EXPECT_EQ(gap.meshes[0]->text(), "");
}

TEST_F(MultiLanguageTextTest, ADestroyedLabelNoLongerListens) {
    // Counted relative to the start, so listeners that are already registered do not matter.
    const std::size_t before = Texts::OnLanguageChanged.Count();
    Label l = AddLabel(TEXTS::START);
    host.Frame();
    EXPECT_EQ(Texts::OnLanguageChanged.Count(), before + 1);
    scene.Destroy(l.label->gameObject());
    // The count is read after another frame, which gives the destruction time to take effect.
    host.Frame();
    EXPECT_EQ(Texts::OnLanguageChanged.Count(), before);
    // Raises the event once more; a listener left behind would now be called for a label that is
    // gone.
    Texts::SetCurrentLanguage(LANGUAGE::ITALIAN);
}

TEST_F(MultiLanguageTextTest, ALabelBuiltBeforeTheTextsComponentFindsThemLoaded) {
    // Drops the tables loaded by SetUp, so "start-en" can come just from the Texts component
    // created below, after the label.
    Texts::ResetForTests();
    scene.BeginBuild();
    auto& labelObject = scene.CreateObject("Label");
    auto& mesh = labelObject.AddComponent<Engine::TextMesh>();
    auto& label = labelObject.AddComponent<MultiLanguageText>();
    label._content = TEXTS::START;
    label._text = {&mesh};
    scene.CreateObject("Texts").AddComponent<Texts>().Fonts = {Dejavu(), Wqy()};
    scene.EndBuild();
    host.Frame();
    EXPECT_EQ(mesh.text(), "start-en");
}

/*
 * Checks which buttons a LanguageMenu shows and how it reports a chosen language. The fixture
 * builds one menu with a sound, a back and nine language buttons, starts it and runs two frames,
 * so a test begins with a menu that can answer Show. A test then shows the menu, runs a frame for
 * the menu's own step, and reads the active buttons or the frame numbers at which events came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScene.h"
#include "localization/LocalizationFixture.h"
#include "menus/LanguageMenu.h"

using Brascotto::LanguageMenu;
using LocalizationTest::Texts;
using MenuTest::ButtonOf;
using MenuTest::Tap;
using VIEW = LanguageMenu::VIEW;

namespace {

class LanguageMenuTest : public LocalizationTest::LocalizationFixture {
protected:
    MenuTest::Ui ui{scene};
    LanguageMenu* menu = nullptr;

    void SetUp() override {
        LocalizationFixture::SetUp();
        std::vector<std::pair<std::string, int>> buttons = {{"Sound", LanguageMenu::SOUND_TOGGLE},
                                                            {"Back", LanguageMenu::BACK}};
        // The language IDs have to run without gaps from ENGLISH to PORTUGUESE, or the loop would
        // make buttons for IDs that mean nothing.
        for (int id = LanguageMenu::ENGLISH; id <= LanguageMenu::PORTUGUESE; ++id)
            buttons.push_back({"Lang" + std::to_string(id), id});
        menu = &ui.AddMenu<LanguageMenu>("Language", buttons);
        menu->Go();
        host.Run(2);
    }
    bool Active(int id) const { return ButtonOf(*menu, id)->gameObject().activeSelf(); }
    // the IDs of the active buttons
    std::vector<int> ActiveIds() const {
        // The IDs keep the order of _buttons, and the comparisons below check that order along
        // with the set.
        std::vector<int> ids;
        for (auto* b : menu->_buttons)
            if (b->gameObject().activeSelf()) ids.push_back(b->ID);
        return ids;
    }
};

}  // namespace

TEST_F(LanguageMenuTest, TheViewDecidesTheBackButton) {
    ASSERT_EQ(menu->backButton(), &ButtonOf(*menu, LanguageMenu::BACK)->gameObject());
    menu->Show(true, VIEW::NO_BACK_BUTTON);
    host.Frame();
    EXPECT_TRUE(menu->_ui->activeSelf());
    EXPECT_FALSE(Active(LanguageMenu::BACK)) << "first start: no way back";
    menu->Show(false, VIEW::DEFAULT);
    // No frame has run since Show, so the view must be applied inside the call and not in the
    // menu's next step.
    EXPECT_TRUE(Active(LanguageMenu::BACK)) << "hiding applies the view too";
    host.Frame();
    menu->Show(true, VIEW::NO_BACK_BUTTON);
    host.Frame();
    menu->Show(false, VIEW::NO_BACK_BUTTON);
    host.Frame();
    menu->Show(true, VIEW::DEFAULT);
    host.Frame();
    EXPECT_TRUE(Active(LanguageMenu::BACK));
}

TEST_F(LanguageMenuTest, OnlyTheOfferedLanguagesHaveButtons) {
    // before any texts are loaded nothing is known: every button stays as it is
    menu->Show(true, VIEW::DEFAULT);
    host.Frame();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    menu->Show(false, VIEW::DEFAULT);
    host.Frame();

    // Four of the eleven buttons remain: the two languages offered, plus Sound and Back, which
    // stand for no language.
    Load(LocalizationTest::File(LocalizationTest::Supported({"en", "ru"}), {LocalizationTest::Entry(0, "loading")}));
    menu->Show(true, VIEW::DEFAULT);
    host.Frame();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{-1, 0, 1, 2}));
}

TEST_F(LanguageMenuTest, ALanguageButtonSwitchesAtOnceAndIsAnnouncedNextStep) {
    Load(LocalizationTest::File(LocalizationTest::AllSupported(), {LocalizationTest::Entry(0, "loading")}));
    int changedAt = -1, selectedAt = -1, backs = 0;
    Texts::OnLanguageChanged.Add([&] { changedAt = host.frames(); });
    menu->OnLanguageSelected.Add([&] { selectedAt = host.frames(); });
    menu->OnBack.Add([&] { ++backs; });
    menu->Show(true, VIEW::DEFAULT);
    host.Frame();

    Tap(host, *ButtonOf(*menu, LanguageMenu::GERMAN));
    EXPECT_EQ(Texts::CurrentLanguage(), LocalizationTest::LANGUAGE::GERMAN);
    EXPECT_FALSE(Texts::LanguageNeverSet());
    ASSERT_NE(changedAt, -1);
    // A listener of OnLanguageSelected runs one step after the switch, so it already finds the new
    // language in Texts.
    EXPECT_EQ(selectedAt, changedAt + 1);
    EXPECT_EQ(menu->lastPressedButtonID(), LanguageMenu::GERMAN);
    EXPECT_EQ(backs, 0);

    Tap(host, *ButtonOf(*menu, LanguageMenu::BACK));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Texts::CurrentLanguage(), LocalizationTest::LANGUAGE::GERMAN);
}

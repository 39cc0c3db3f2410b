/*
 * Steps menus frame by frame through their states: LIMBO until Go, then INITIALIZING, HIDDEN and,
 * on request, SHOWING. Show leaves a request for the menu's next step, so a frame has to run
 * between the call and a check of its effect. The fixture's MainMenu has buttons 0 and 13; further
 * tests cover how it listens to them, lets go of them and passes its camera on.
 */
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/MainMenu.h"
#include "screen/AlignToCamera.h"
#include "sound/SoundScene.h"

using Kestravel::UI::Menu::MenuBase;
using MenuTest::ButtonOf;
using MenuTest::Tap;
using STATE = MenuBase::STATE;

namespace {

// a menu whose initialisation is never done
class StuckMenu : public MenuBase {
protected:
    // False means not finished: the menu stays in INITIALIZING and a pending Show waits with it.
    bool MenuInitializingUpdate() override { return false; }
    void MenuShowingUpdate() override {}
};

class MenuBaseTest : public ::testing::Test {
protected:
    SoundTest::TempDataDir data;
    // Members are built in this order: host and ui take the scene, and ui makes the menu, so scene
    // has to stay ahead of them.
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, MenuTest::FrameTime};
    MenuTest::Ui ui{scene};
    Brascotto::MainMenu& menu = ui.AddMenu<Brascotto::MainMenu>("Main", {{"Start", 0}, {"Stats", 13}});
    int ready = 0;

    void SetUp() override {
        menu.OnReady.Add([this] { ++ready; });
    }
    bool UiActive() const { return menu._ui->activeSelf(); }
};

}  // namespace

TEST_F(MenuBaseTest, AShowAskedBeforeInitialisationTakesEffectOnceReady) {
    menu.Show(true);
    host.Run(3);
    EXPECT_EQ(menu.state(), STATE::LIMBO) << "nothing happens before Go";
    EXPECT_FALSE(menu.IsReady());

    // The request from before Go waits through LIMBO and INITIALIZING, and is taken up in the
    // third frame, after one frame in HIDDEN.
    menu.Go();
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::INITIALIZING);
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::HIDDEN);
    EXPECT_TRUE(menu.IsReady());
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(UiActive()) << "a menu hides itself when it is ready";
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::SHOWING);
    EXPECT_TRUE(UiActive());
    host.Run(3);
    EXPECT_EQ(ready, 1) << "OnReady is raised once";
}

// The same pair of calls shows a hidden menu and hides a showing one: the state decides, not the
// later call. The extra frame after each of these checks makes sure that the request that lost
// does not take effect late.
TEST_F(MenuBaseTest, HideAndShowInOneFrame) {
    menu.Go();
    host.Run(2);
    ASSERT_EQ(menu.state(), STATE::HIDDEN);

    // hidden: both asked, it shows, and the pending hide goes with the transition
    menu.Show(false);
    menu.Show(true);
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::SHOWING);
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::SHOWING);

    // showing: both asked, it hides, and the show request is dropped
    menu.Show(false);
    menu.Show(true);
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::HIDDEN);
    EXPECT_FALSE(UiActive());
    host.Frame();
    EXPECT_EQ(menu.state(), STATE::HIDDEN);

    // a hide on a hidden menu waits, and is dropped when the menu next shows
    menu.Show(false);
    host.Run(2);
    menu.Show(true);
    host.Run(3);
    EXPECT_EQ(menu.state(), STATE::SHOWING);
}

TEST_F(MenuBaseTest, ButtonsReachTheMenuOnceItIsReady) {
    std::vector<int> ups, downs, recorded;
    menu.OnMenuButtonUp.Add([&](int id) {
        ups.push_back(id);
        recorded.push_back(menu.lastPressedButtonID());
    });
    menu.OnMenuButtonDown.Add([&](int id) { downs.push_back(id); });

    // the UI is up before Go, but the menu is not listening yet
    Tap(host, *ButtonOf(menu, 13));
    EXPECT_TRUE(ups.empty());
    EXPECT_EQ(menu.lastPressedButtonID(), -1);

    menu.Go();
    menu.Show(true);
    host.Run(3);
    // The tap given 6 outlasts the button's press delay and brings a down and an up; the default
    // tap brings just the up.
    Tap(host, *ButtonOf(menu, 13), 6);
    Tap(host, *ButtonOf(menu, 0));
    EXPECT_EQ(ups, (std::vector<int>{13, 0}));
    EXPECT_EQ(recorded, ups) << "the ID is recorded before the menu's event is raised";
    EXPECT_EQ(downs, (std::vector<int>{13})) << "the second tap was shorter than the delay: no OnDown";
    EXPECT_EQ(menu.lastPressedButtonID(), 0);
}

TEST_F(MenuBaseTest, ShowButtonsAndDestroyingTheMenu) {
    menu.ShowButtons(false);
    for (auto* b : menu._buttons) EXPECT_FALSE(b->gameObject().activeSelf());
    menu.ShowButtons(true);
    for (auto* b : menu._buttons) EXPECT_TRUE(b->gameObject().activeSelf());

    // a button outside the menu's object outlives it
    Kestravel::UI::Touch& outside = ui.AddButton("Outside", 4, 8, -6);
    // The menu subscribes to what _buttons holds while it initialises, so the extra button must be
    // in the list before Go takes effect.
    menu._buttons.push_back(&outside);
    menu.Go();
    host.Run(2);
    EXPECT_EQ(outside.OnUp.Count(), 1u);
    EXPECT_EQ(outside.OnDown.Count(), 1u);
    // The handlers on a button that lives on must go with the menu, or a later release would call
    // into a destroyed object.
    scene.Destroy(menu.gameObject());
    host.Frame();
    EXPECT_EQ(outside.OnUp.Count(), 0u);
    EXPECT_EQ(outside.OnDown.Count(), 0u);
}

TEST_F(MenuBaseTest, AMenuThatNeverFinishesInitialisingIsNeverReady) {
    scene.BeginBuild();
    StuckMenu& stuck = scene.CreateObject("Stuck").AddComponent<StuckMenu>();
    scene.EndBuild();
    stuck.Go();
    stuck.Show(true);
    host.Run(10);
    EXPECT_EQ(stuck.state(), STATE::INITIALIZING);
    EXPECT_FALSE(stuck.IsReady());
}

TEST_F(MenuBaseTest, AMenuWithoutButtonsOrUiStillRuns) {
    scene.BeginBuild();
    // Made without ui.AddMenu, so it gets neither buttons nor a UI object, and each state change
    // has to do without them.
    Brascotto::MainMenu& bare = scene.CreateObject("Bare").AddComponent<Brascotto::MainMenu>();
    scene.EndBuild();
    bare.ShowButtons(false);
    bare.Go();
    bare.Show(true);
    host.Run(3);
    EXPECT_EQ(bare.state(), STATE::SHOWING);
    bare.Show(false);
    host.Frame();
    EXPECT_EQ(bare.state(), STATE::HIDDEN);
}

TEST_F(MenuBaseTest, ButtonsThatAlignToTheScreenAreHandedTheMenusCamera) {
    menu.AlignCamera = ui.camera;
    Kestravel::UI::Touch& start = *ButtonOf(menu, 0);
    scene.BeginBuild();
    auto& align = start.gameObject().AddComponent<Kestravel::UI::AlignToCamera>();
    scene.EndBuild();
    menu.Go();
    host.Run(2);
    ASSERT_TRUE(menu.IsReady());
    EXPECT_EQ(align.AlignCamera, ui.camera);
    EXPECT_EQ(ButtonOf(menu, 13)->gameObject().GetComponent<Kestravel::UI::AlignToCamera>(), nullptr);
}

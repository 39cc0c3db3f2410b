// The showcase scene on the headless backend: each part it shows must be
// doing its job, seen through what the screen shows and, for the buttons,
// through mouse taps on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/MeshNumber.h"
#include "effects/Mover.h"
#include "effects/SpriteNumber.h"
#include "effects/TransformPhaser.h"
#include "localization/MultiLanguageText.h"
#include "menus/MenuPage.h"
#include "menus/Touch.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessHost.h"
#include "save_data/ItemLock.h"
#include "save_data/PersistenceManager.h"
#include "scene/GameSceneFixture.h"
#include "tools/showcase/BlockShop.h"
#include "tools/showcase/PictureShelf.h"
#include "tools/showcase/PictureStore.h"
#include "tools/showcase/ShowcaseArt.h"
#include "tools/showcase/ShowcaseCounter.h"
#include "tools/showcase/ShowcaseScene.h"
#include "utilities/FPS.h"
#include "utilities/StoreManager.h"
#include "utilities/UpdateMaster.h"

namespace {

using Brascotto::BlockShop;
using Brascotto::PictureShelf;
using Engine::Vector2;
using Engine::Vector3;
using Kestravel::UI::Touch;
using Save = Kestravel::Persistence::PersistenceManager<Kestravel::Persistence::SyncDataBase>;
using TEXTS = Kestravel::Language::Texts::TEXTS;

// the showcase as the program builds it, one frame in; the save record is
// forgotten first, as in a fresh process, so it comes from the data folder
struct Showcase {
    // Members are built in this order and destroyed in reverse: the host takes a reference to the
    // scene, so the scene has to come before it and outlive it.
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::ShowcaseScene parts;

    // Screen size, platform, quit flag and save record are process-wide, so they are set before
    // the scene is built. Forgetting the record has to come before the build, or the shop could
    // start from the balance an earlier test left in memory.
    Showcase() {
        Engine::Screen::SetResolution(1280, 720);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
        Engine::Application::ClearQuit();
        Save::Forget();
        parts = Brascotto::BuildShowcaseScene(scene);
        // This first frame counts in the tests below: a counter already stands at 1 or more, and
        // the rate meter needs only 100 further frames to reach its 101st.
        host.Frame();
    }
    // Runs while the scene still exists. The quit flag and the record would otherwise outlive this
    // object and reach the next test in the process.
    ~Showcase() {
        Engine::Application::ClearQuit();
        Save::Forget();
    }

    // Where the transform's origin falls on the screen, in the pixels the mouse feed takes; the
    // depth is dropped.
    Vector2 Pixel(const Engine::Transform& t) const {
        const Vector3 s = parts.camera->WorldToScreenPoint(t.position());
        return {s.x, s.y};
    }
    // a mouse click on the button, then frames until its release (after the
    // button's 0.05 s delay) has been acted on
    void Tap(const Touch& button) {
        // A failed ASSERT leaves only Tap, not the test that called it, so the checks after a tap
        // on a hidden button still run and fail in their turn.
        ASSERT_TRUE(button.gameObject().activeInHierarchy()) << button.gameObject().name() << " is not shown";
        host.feed().SetMouse(Pixel(button.transform()), true);
        host.Run(2);
        // The release is at the same pixel as the press. Six frames of 1/60 s are 0.1 s, twice the
        // button's delay.
        host.feed().SetMouse(Pixel(button.transform()), false);
        host.Run(6);
    }
    // Reads the number back from the sprites on the screen rather than from its value, one
    // character for each place, so 123 in seven places gives "123....".
    std::string FrameDigits() const {
        std::string out;
        for (const auto* r : parts.frameNumber->sprites()) out += Digit(r->sprite, parts.frameNumber->Numbers);
        return out;
    }
    std::string SecondDigits() const {
        std::string out;
        for (const auto* f : parts.secondNumber->filters()) out += Digit(f->mesh, parts.secondNumber->Numbers);
        return out;
    }
    // Finds the digit by identity: the glyph must be the very object held in the number's set. A
    // null glyph, or one outside the set, gives '.', and testing for null first keeps an empty
    // place from matching an empty entry. One template serves both sprites and meshes.
    template <typename Glyph, typename Set>
    static char Digit(const Glyph& g, const Set& numbers) {
        for (int d = 0; d < 10; ++d)
            if (g && g == numbers[static_cast<std::size_t>(d)]) return static_cast<char>('0' + d);
        return '.';
    }
};

}  // namespace

TEST(ShowcaseScene, TheMoverToursItsWaypointsInOrder) {
    // Declared before the Showcase so that it is in place when the scene is built and is destroyed
    // after it.
    GameSceneTest::OwnDataFolder data;
    Showcase s;
    auto& mover = *s.parts.mover;
    ASSERT_EQ(s.parts.waypoints.size(), 4u);
    struct Arrival {
        int waypoint;
        float distance;
    };
    std::vector<Arrival> arrivals;
    // Called at the moment of arrival, when currentTarget() still names the waypoint reached; the
    // distance has to be taken here, because the mover goes on afterwards.
    mover.OnArrived.Add([&] {
        const int at = mover.currentTarget();
        arrivals.push_back({at, glm::distance(mover.transform().position(),
                                              s.parts.waypoints[static_cast<std::size_t>(at)]->position())});
    });
    // a second a side: five arrivals go once round and on to the second corner
    ASSERT_TRUE(s.host.RunUntil([&] { return arrivals.size() >= 5; }, 60 * 8));
    // The tour opens with waypoint 1, and after the last index, 3, it wraps round to 0.
    const int expected[] = {1, 2, 3, 0, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].waypoint, expected[i]);
        EXPECT_LT(arrivals[i].distance, 1e-4f) << "it arrives on the waypoint";
    }
    // A third of a second after the fifth arrival is well inside a side of one second, so the
    // mover must be between waypoints.
    s.host.Run(20);
    EXPECT_EQ(mover.state(), Kestravel::Tools::Motion::Mover::STATE::MOVING_TO_TARGET) << "and keeps touring";
}

TEST(ShowcaseScene, TheDiscPulsesInScaleByATenth) {
    GameSceneTest::OwnDataFolder data;
    Showcase s;
    const Engine::Transform& disc = s.parts.pulse->transform();
    // Both start outside the range the scale can reach, so the first frame replaces them.
    float low = 10, high = 0;
    for (int frame = 0; frame < 120; ++frame) {
        s.host.Frame();
        const Vector3 scale = disc.localScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        low = std::min(low, scale.x);
        high = std::max(high, scale.x);
    }
    // two seconds hold more than one beat of 1.25 s
    EXPECT_NEAR(low, 0.9f, 0.005f);
    // The tolerance leaves room for a peak that falls between two frames.
    EXPECT_NEAR(high, 1.1f, 0.005f);
}

TEST(ShowcaseScene, TheNumbersCountFramesAndSeconds) {
    GameSceneTest::OwnDataFolder data;
    Showcase s;
    // Read rather than assumed, since the constructor has already run a frame; later checks are
    // relative to it.
    const int start = s.parts.frameNumber->value();
    EXPECT_GE(start, 1);
    s.host.Run(122);
    EXPECT_EQ(s.parts.frameNumber->value(), start + 122) << "one more every frame";
    s.host.Frame();
    // With a start of 1 the sprites must read "123....": the value has moved on to 124 in this
    // frame, while the sprites are one frame behind. The dots fill the places left over out of
    // seven.
    EXPECT_EQ(s.FrameDigits(), std::to_string(start + 122) + std::string(7 - std::to_string(start + 122).size(), '.'))
        << "the sprites show the count of the frame before";
    // The constructor's frame, the 122 and the last one make 124 frames, about 2.07 s: past the
    // second second and far from the third.
    EXPECT_EQ(s.parts.counter->wholeSeconds(), 2);
    EXPECT_EQ(s.parts.secondNumber->value(), 2);
    EXPECT_EQ(s.SecondDigits(), "2......");
    EXPECT_EQ(s.parts.master->slave(0), static_cast<Kestravel::Core::IUpdateSlave*>(s.parts.counter))
        << "the update master steps the counter";
}

TEST(ShowcaseScene, ThePagedMenuTurnsPagesOnTheArrowsAndItsButtonsAnswer) {
    GameSceneTest::OwnDataFolder data;
    Showcase s;
    auto& menu = *s.parts.menu;
    const auto& buttons = s.parts.menuButtons;
    ASSERT_EQ(buttons.size(), 14u);
    // The ids of the buttons now on the screen, in the order of the list; being active in the
    // hierarchy also takes in a parent that is switched off.
    auto shown = [&] {
        std::vector<int> ids;
        for (const Touch* b : buttons)
            if (b->gameObject().activeInHierarchy()) ids.push_back(b->ID);
        return ids;
    };
    EXPECT_EQ(menu.pageCount(), 3);
    EXPECT_EQ(menu.Page(), 0);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s.parts.pageTitle->content(), TEXTS::START);
    EXPECT_EQ(s.parts.pageText->text(), "Page 1 of 3");
    EXPECT_FALSE(s.parts.prevPage->gameObject().activeSelf()) << "no page before the first";

    // Ids count from 1 and the list from 0, so index 4 is button 5.
    s.Tap(*buttons[4]);
    EXPECT_EQ(s.parts.tappedText->text(), "tapped button 5");

    // One tap on an arrow and what the menu must show after it. The page counts from 0, while the
    // text counts from 1.
    struct Turn {
        bool next;
        int page;
        std::vector<int> shown;
        TEXTS title;
        const char* text;
    };
    const Turn turns[] = {
        {true, 1, {7, 8}, TEXTS::START, "Page 2 of 3"},
        {true, 2, {9, 10, 11, 12, 13, 14}, TEXTS::OPTIONS, "Page 3 of 3"},
        {false, 1, {7, 8}, TEXTS::START, "Page 2 of 3"},
    };
    // Each turn starts from the page the last one left. The row of turns ends on the second page,
    // which is what puts button 8 on the screen for the tap below.
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.text);
        s.Tap(t.next ? *s.parts.nextPage : *s.parts.prevPage);
        EXPECT_EQ(menu.Page(), t.page);
        EXPECT_EQ(shown(), t.shown);
        EXPECT_EQ(s.parts.pageTitle->content(), t.title);
        EXPECT_EQ(s.parts.pageText->text(), t.text);
    }
    // item 8 sits in the cell item 2 had on the first page
    EXPECT_EQ(buttons[7]->transform().position(), (Vector3{-10.6f, -2.45f, 0}));
    s.Tap(*buttons[7]);
    EXPECT_EQ(s.parts.tappedText->text(), "tapped button 8");
}

TEST(ShowcaseScene, TheStoreLoadsItsPicturesAndTheShelfShowsThemInARow) {
    GameSceneTest::OwnDataFolder data;
    Showcase s;
    auto& shelf = *s.parts.shelf;
    // Loading takes some frames, so the shelf is given up to 60 of them; the checks below index
    // its pictures and need it finished.
    ASSERT_TRUE(s.host.RunUntil([&] { return shelf.state() == PictureShelf::STATE::SHOWN; }, 60));
    EXPECT_TRUE(s.parts.stores->IsReady());
    const auto& loaded = s.parts.pictures->ObjectList;
    ASSERT_EQ(loaded.size(), static_cast<std::size_t>(Brascotto::ShowcaseArt::PictureCount));
    ASSERT_EQ(shelf.shown().size(), loaded.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i]->Number, static_cast<int>(i) + 1) << "loaded in number order";
        const Engine::SpriteRenderer& shown = *shelf.shown()[i];
        EXPECT_NE(shown.sprite, nullptr);
        // The same sprite object, drawn by a renderer of the shelf's own.
        EXPECT_EQ(shown.sprite, loaded[i]->Picture);
        EXPECT_TRUE(shown.gameObject().activeInHierarchy());
        EXPECT_FALSE(loaded[i]->gameObject().activeInHierarchy()) << "the loaded copy itself stays packed away";
        if (i > 0) {
            const Vector3 left = shelf.shown()[i - 1]->transform().position(), right = shown.transform().position();
            EXPECT_FLOAT_EQ(right.y, left.y);
            EXPECT_NEAR(right.x - left.x, shelf.Spacing, 1e-5f);
        }
    }
    // The two ends lie equally far from the middle, so their sum is twice the shelf's x: five
    // pictures at spacing d end at x - 2d and x + 2d.
    EXPECT_NEAR(shelf.shown().front()->transform().position().x + shelf.shown().back()->transform().position().x,
                2 * shelf.transform().position().x, 1e-4f)
        << "the row is centred on the shelf";
    EXPECT_EQ(s.parts.shelf->_label->text(), "Store: 5 pictures loaded");
}

TEST(ShowcaseScene, TheSaveRecordsBalanceAndUnlockedItemsSurviveARestart) {
    GameSceneTest::OwnDataFolder data;
    const std::string file = Engine::Application::dataPath() + "/persistent.bin";
    {
        Showcase s;
        auto& shop = *s.parts.shop;
        EXPECT_EQ(shop.state(), BlockShop::STATE::IDLE);
        EXPECT_EQ(BlockShop::Blocks(), 25) << "a first run starts with the default balance";
        EXPECT_EQ(shop._balanceText->text(), "Blocks: 25");
        EXPECT_EQ(shop._unlockedText->text(), "Unlocked: none");
        EXPECT_EQ(shop._unlockCaption->text(), "Unlock item 1 (25 blocks)");
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";

        // One tap, on the add button or the unlock button, and the shop's state after it.
        struct Step {
            bool add;
            int blocks;
            const char* unlocked;
            const char* caption;
        };
        // The steps build on each other from 25 blocks: adding 5 gives 30, unlocking item 1 costs
        // 25 and leaves 5, the next unlock is refused at 5, and adding 5 more gives 10 and brings
        // the offer back.
        const Step steps[] = {
            {true, 30, "none", "Unlock item 1 (25 blocks)"},
            {false, 5, "item 1", "Unlock item 2 (25 blocks)"},
            // not enough blocks: nothing changes but the caption
            {false, 5, "item 1", "Need 25 blocks"},
            {true, 10, "item 1", "Unlock item 2 (25 blocks)"},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.caption);
            s.Tap(step.add ? *s.parts.addBlocks : *s.parts.unlock);
            EXPECT_EQ(BlockShop::Blocks(), step.blocks);
            EXPECT_EQ(shop._balanceText->text(), "Blocks: " + std::to_string(step.blocks));
            EXPECT_EQ(shop._unlockedText->text(), std::string("Unlocked: ") + step.unlocked);
            EXPECT_EQ(shop._unlockCaption->text(), step.caption);
        }
        EXPECT_EQ(shop._icons[0]->color, shop.Unlocked);
        EXPECT_EQ(shop._icons[1]->color, shop.Locked);
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_FALSE(Save::IsDirty()) << "every change is saved at once";
    }
    // the same data folder, a fresh process's record
    Showcase again;
    // The first Showcase ended with its block and the record was forgotten, so these values can
    // only have come from the file.
    auto& shop = *again.parts.shop;
    EXPECT_EQ(BlockShop::Blocks(), 10);
    EXPECT_EQ(shop._balanceText->text(), "Blocks: 10");
    EXPECT_EQ(shop._unlockedText->text(), "Unlocked: item 1");
    EXPECT_EQ(shop._unlockCaption->text(), "Unlock item 2 (25 blocks)");
    EXPECT_TRUE(BlockShop::IsUnlocked(*again.parts.items[0]));
    EXPECT_FALSE(BlockShop::IsUnlocked(*again.parts.items[1]));
    EXPECT_EQ(shop._icons[0]->color, shop.Unlocked);
}

TEST(ShowcaseScene, TheMeterReadsTheFrameRateAndEscapeQuits) {
    GameSceneTest::OwnDataFolder data;
    Showcase s;
    EXPECT_EQ(s.parts.fpsText->text(), "FPS: measuring");
    // the first reading comes in the meter's 101st frame
    s.host.Run(100);
    // 101 frames over a sum of 101 float steps of 1/60 s: 60 give or take the rounding
    EXPECT_NEAR(s.parts.fps->fps(), 60, 0.01f);
    EXPECT_EQ(s.parts.fpsText->text(), s.parts.fps->text());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with "60".
    EXPECT_EQ(s.parts.fpsText->text().rfind("60", 0), 0u) << s.parts.fpsText->text();
    EXPECT_TRUE(s.parts.fpsText->text().ends_with("FPS"));
    EXPECT_FALSE(Engine::Application::quitRequested());
    // The key press is fed before the frame that has to act on it, and one frame must be enough.
    s.host.feed().PressBack();
    s.host.Frame();
    EXPECT_TRUE(Engine::Application::quitRequested());
}

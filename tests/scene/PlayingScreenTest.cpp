// The playing screen's furniture in the game's real scene on the headless
// backend: the stand-in flow starts a game by itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effects/Bumper.h"
#include "effects/Flasher.h"
#include "effects/Rotator.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/TempFolder.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "rules/BoxManager.h"
#include "rules/CutExample.h"
#include "rules/Game.h"
#include "rules/GameProbe.h"
#include "rules/GameRules.h"
#include "rules/Lives.h"
#include "rules/SpeechBubble.h"
#include "scene/GameSceneFixture.h"
#include "scene/MenuTaps.h"
#include "scene/PlayingScreen.h"

namespace {

using Brascotto::Game;
using Brascotto::PartList;
using Engine::Vector3;
using Kestravel::Language::Texts;
using TEXTS = Texts::TEXTS;

// the game's scene with the playing screen's parts at hand
struct Screen : GameSceneTest::GameSceneFixture {
    Brascotto::PlayingScreen* screen = nullptr;
    Brascotto::SpeechBubble* bubble = nullptr;

    explicit Screen(int width = 1280, int height = 720) : GameSceneFixture(width, height) {
        // Both pointers lead into what the base fixture has built, so they are set after its
        // constructor has run.
        screen = &parts.screen;
        bubble = screen->speechBubble;
    }

    // through the menus into a game, then frames until the game is in state
    bool Until(Game::STATE state, int frames = 60 * 10) {
        // The menus are tapped through just once: when the game already shows, this goes straight
        // to waiting, so a test can call Until again for a later state. The frame limit counts for
        // the wait alone, not for the way through the menus.
        if (parts.main->state() != Brascotto::Main::STATE::SHOWING_GAME && !MenuTaps::StartGame(host, parts))
            return false;
        return host.RunUntil([&] { return game->state() == state; }, frames);
    }
    // The bubble's picture is switched by its renderer and the text by its object, so both have to
    // be on.
    bool BigBubbleShows() const {
        return bubble->_textBubble->enabled() && bubble->_bigText->gameObject().activeInHierarchy();
    }
    // The first entry is the text itself, the second its shadow.
    const std::string& BigText() const { return bubble->_bigText->_text.front()->text(); }
    std::vector<PartList::CONFIGURATION> ShownExamples() const {
        std::vector<PartList::CONFIGURATION> shown;
        for (auto* e : bubble->_examples)
            if (e->gameObject().activeInHierarchy()) shown.push_back(e->Config);
        return shown;
    }
    // The picture at index i stands for i + 2 pizzas: with index 1 alone enabled the result is
    // {3}.
    std::vector<int> ShownCounts() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < bubble->_count.size(); ++i)
            if (bubble->_count[i]->enabled()) shown.push_back(static_cast<int>(i) + 2);
        return shown;
    }
};

// a world box as seen by a camera: its lowest and highest view point
struct Seen {
    // In viewport units: 0 to 1 across the view, from the bottom-left corner.
    Vector3 low, high;
};
// Two opposite corners stand for the whole box, which is exact for a flat box facing a camera that
// is not turned. The minimum and maximum put low and high in order again, whichever way the
// projection runs.
Seen SeenBy(const Engine::Camera& camera, const Engine::Bounds& b) {
    const Vector3 a = camera.WorldToViewportPoint(b.min()), c = camera.WorldToViewportPoint(b.max());
    return {glm::min(a, c), glm::max(a, c)};
}
// The slack at the bottom is a hundredth of the view's height, about 7 pixels of 720; the other
// three edges have none.
void ExpectInView(const Engine::Camera& camera, const Engine::Renderer& r, const std::string& what) {
    const Seen s = SeenBy(camera, r.bounds());
    EXPECT_GE(s.low.x, 0.0f) << what;
    EXPECT_LE(s.high.x, 1.0f) << what;
    // the chef stands on the bottom edge
    EXPECT_GE(s.low.y, -0.01f) << what;
    EXPECT_LE(s.high.y, 1.0f) << what;
}

}  // namespace

TEST(PlayingScreen, EverythingTheGameDrivesIsWiredAndStartsAtRest) {
    Screen s;
    const Brascotto::PlayingScreen& p = *s.screen;
    EXPECT_NE(p.texts, nullptr);
    EXPECT_NE(p.chef, nullptr);
    // Comparing the pointers shows that the game drives the very objects on the screen. A second
    // instance would also be non-null, yet nothing the game did to it would be seen. The same
    // pairing is checked for the other parts below.
    ASSERT_NE(s.game->_boxManager, nullptr);
    EXPECT_EQ(s.game->_boxManager, p.boxes);
    ASSERT_NE(s.game->_flasher, nullptr);
    EXPECT_EQ(s.game->_flasher, p.flasher);
    EXPECT_EQ(s.game->_flasher->_renderer, p.flash);
    ASSERT_NE(s.game->_slowMoRotator, nullptr);
    EXPECT_EQ(s.game->_slowMoRotator, p.slowMoRotator);
    ASSERT_NE(s.game->_speechBubble, nullptr);
    EXPECT_EQ(s.game->_speechBubble, p.speechBubble);
    ASSERT_NE(s.game->_livesUI, nullptr);
    EXPECT_EQ(s.game->_livesUI, p.lives);
    ASSERT_NE(s.game->_slowMoMessage, nullptr);
    ASSERT_NE(s.game->_bonusMessage, nullptr);
    // Two separate objects are needed, since each carries a label with a text of its own.
    EXPECT_NE(s.game->_slowMoMessage, s.game->_bonusMessage);
    ASSERT_NE(s.game->_slowMoTimer, nullptr);
    EXPECT_EQ(s.game->_slowMoTimer, p.slowMoTimer);

    // the speech bubble: every reference set, one picture per cut, counts from 2 to at least 9
    Brascotto::SpeechBubble& b = *s.bubble;
    ASSERT_NE(b._bubble, nullptr);
    ASSERT_NE(b._textBubble, nullptr);
    ASSERT_NE(b._bigText, nullptr);
    ASSERT_NE(b._smallText, nullptr);
    EXPECT_EQ(b._bigText->_text.size(), 2u) << "text and shadow";
    EXPECT_EQ(b._smallText->_text.size(), 2u) << "text and shadow";
    // The set holds each cut once. Comparing it with 0 to 8, and the list's length with TOTAL,
    // catches a cut given twice as well as one left out.
    std::set<int> configs;
    for (auto* e : b._examples) {
        ASSERT_NE(e, nullptr);
        configs.insert(e->Config);
        EXPECT_NE(e->GetComponent<Engine::SpriteRenderer>(), nullptr);
    }
    EXPECT_EQ(b._examples.size(), static_cast<std::size_t>(PartList::TOTAL));
    EXPECT_EQ(configs, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Eight pictures reach up to 9, as index 7 stands for 7 + 2.
    EXPECT_GE(b._count.size(), 8u);
    for (auto* c : b._count) ASSERT_NE(c, nullptr);

    // at rest: bubbles hidden, the slow-motion display hidden, the flash clear, the messages shrunk to nothing
    EXPECT_FALSE(b._bubble->enabled());
    EXPECT_FALSE(b._textBubble->enabled());
    EXPECT_TRUE(s.ShownExamples().empty());
    EXPECT_TRUE(s.ShownCounts().empty());
    // The rotator's parent is the object that gets switched on and off, so the rotator and the
    // countdown below it appear and vanish together.
    Engine::Transform* display = p.slowMoRotator->transform().parent();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(&display->gameObject(), p.slowMoDisplay);
    EXPECT_TRUE(p.slowMoTimer->transform().IsChildOf(*display)) << "the countdown belongs to the display";
    // The checks from here on look at the scene after these frames, so a component that shows
    // itself in its first updates would be caught too.
    s.host.Run(3);
    EXPECT_FALSE(p.slowMoDisplay->activeInHierarchy());
    EXPECT_EQ(p.flash->color.a, 0.0f);
    for (const ::Bumper* m : {p.slowMoMessage, p.bonusMessage}) {
        EXPECT_EQ(m->transform().localScale().x, 0.0f);
        EXPECT_EQ(m->transform().localScale().y, 0.0f);
        const auto* label = m->GetComponent<Kestravel::Language::MultiLanguageText>();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->_text.front()->text().empty()) << "the label is filled though not yet shown";
    }
    EXPECT_EQ(p.slowMoMessage->GetComponent<Kestravel::Language::MultiLanguageText>()->content(), TEXTS::SLOW_MOTION);
    EXPECT_EQ(p.bonusMessage->GetComponent<Kestravel::Language::MultiLanguageText>()->content(), TEXTS::BONUS_POINTS);
    EXPECT_EQ(p.boxes->boxes().size(), static_cast<std::size_t>(Brascotto::BoxManager::totalBoxes()));
    for (auto* icon : p.lives->_icons) EXPECT_TRUE(icon->activeInHierarchy());
    // One icon per life of the default rules: changing that number calls for as many icons in the
    // scene.
    EXPECT_EQ(static_cast<int>(p.lives->_icons.size()), Brascotto::GameRules{}.lives);
}

TEST(PlayingScreen, TheIntroMessageShowsInTheBigBubbleThenGetReady) {
    Screen s;
    ASSERT_TRUE(s.Until(Game::STATE::SHOWING_INTRO_MESSAGE));
    // The game's state is reached first; the bubble gets two more frames to show it.
    s.host.Run(2);
    EXPECT_TRUE(s.BigBubbleShows());
    EXPECT_EQ(s.bubble->_bigText->content(), TEXTS::INTRO_MESSAGE_1);
    // Needed beside the comparison below, which would also pass if both texts were empty.
    EXPECT_FALSE(s.BigText().empty());
    EXPECT_EQ(s.BigText(), Texts::Get(TEXTS::INTRO_MESSAGE_1));
    EXPECT_EQ(s.bubble->_bigText->_text[1]->text(), s.BigText()) << "the shadow says the same";
    EXPECT_FALSE(s.bubble->_bubble->enabled());

    // This waits for the label's text id instead of a game state, so the moment the message
    // changes is what is caught.
    ASSERT_TRUE(s.host.RunUntil([&] { return s.bubble->_bigText->content() == TEXTS::GET_READY; }, 60 * 3));
    EXPECT_TRUE(s.BigBubbleShows());
    EXPECT_EQ(s.BigText(), Texts::Get(TEXTS::GET_READY));

    // The game is already showing, so no menu is tapped here and the running game simply goes on.
    ASSERT_TRUE(s.Until(Game::STATE::IDLE, 60 * 3));
    EXPECT_FALSE(s.BigBubbleShows());
}

TEST(PlayingScreen, WhenTheFirstPizzaFliesThePizzaBubbleShowsTheCutAndTheCountWanted) {
    Screen s;
    // The count has to be changed before the first wave is announced, so the test stops at the
    // intro message and not at a later state.
    ASSERT_TRUE(s.Until(Game::STATE::SHOWING_INTRO_MESSAGE));
    // the first wave asks for two halves; let it ask for three pizzas so the count shows
    Brascotto::GameProbe(*s.game).SetCount(0, 3);
    ASSERT_TRUE(s.host.RunUntil([&] { return !s.game->spawnedPizzas().empty(); }, 60 * 6));
    EXPECT_TRUE(s.bubble->_bubble->enabled());
    EXPECT_FALSE(s.BigBubbleShows());
    // The small bubble carries either a remark or a picture, so its text has to be off while a cut
    // is shown.
    EXPECT_FALSE(s.bubble->_smallText->gameObject().activeInHierarchy());
    EXPECT_EQ(s.ShownExamples(), std::vector<PartList::CONFIGURATION>{PartList::TWO_HALVES});
    EXPECT_EQ(s.ShownCounts(), std::vector<int>{3});

    // the picture and the count sit inside the bubble, which the world camera sees whole
    const Engine::Camera& camera = *s.parts.worldCamera;
    ExpectInView(camera, *s.bubble->_bubble, "bubble");
    // Exactly one example is active, as checked above, so the loop body does run. The comparisons
    // are strict: a picture touching the bubble's edge fails.
    for (auto* e : s.bubble->_examples)
        if (e->gameObject().activeInHierarchy()) {
            const auto& picture = *e->GetComponent<Engine::SpriteRenderer>();
            EXPECT_TRUE(picture.enabled());
            const Seen p = SeenBy(camera, picture.bounds()), b = SeenBy(camera, s.bubble->_bubble->bounds());
            EXPECT_GT(p.low.x, b.low.x);
            EXPECT_LT(p.high.x, b.high.x);
            EXPECT_GT(p.low.y, b.low.y);
            EXPECT_LT(p.high.y, b.high.y);
        }
}

TEST(PlayingScreen, ADroppedPizzaHidesALifeIconAndFlashesTheScreen) {
    Screen s;
    // No stroke is made in this test, so the first pizza stays whole until it is lost.
    ASSERT_TRUE(s.Until(Game::STATE::IDLE));
    ASSERT_TRUE(s.host.RunUntil([&] { return !s.game->spawnedPizzas().empty(); }, 60 * 2));
    ASSERT_TRUE(s.host.RunUntil([&] { return s.game->lives() == Brascotto::GameRules{}.lives - 1; }, 60 * 5))
        << "the uncut pizza falls";
    const auto& icons = s.screen->lives->_icons;
    // Icons go out from the end of the list: the first loss hides index 2 and leaves 0 and 1.
    EXPECT_TRUE(icons[0]->activeInHierarchy());
    EXPECT_TRUE(icons[1]->activeInHierarchy());
    EXPECT_FALSE(icons[2]->activeInHierarchy());
    // the flash is at full strength within a frame, and fades away again
    s.host.Run(1);
    // Not compared with 1, because the fade may already have begun in this frame.
    EXPECT_GT(s.screen->flash->color.a, 0.9f);
    s.host.Run(60);
    // Exactly zero: the fade has to arrive at clear and not merely come close to it.
    EXPECT_EQ(s.screen->flash->color.a, 0.0f);
}

TEST(PlayingScreen, AnEarnedBoxFallsOntoTheFirstPileBehindThePlayPlaneAtTheBottomOfTheView) {
    Screen s;
    ASSERT_TRUE(s.Until(Game::STATE::IDLE));
    // A static call that needs no box manager at hand. The drop itself takes place while frames
    // run, hence the wait on the next line.
    Brascotto::BoxManager::AddBox();
    ASSERT_TRUE(s.host.RunUntil([&] { return s.screen->boxes->droppedBoxes() == 1; }, 60));
    // After the first drop the box to look at is at index 1, not 0.
    Engine::GameObject* box = s.screen->boxes->boxes()[1];
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->activeInHierarchy());
    const Vector3 at = box->transform().position();
    EXPECT_GT(at.z, 0.0f) << "behind the play plane";
    // Viewport x below 0.5 is the left half of the view, and y below 0.15 its lowest 15 percent.
    // The point measured is the box's position, not its outline.
    const Vector3 seen = s.parts.worldCamera->WorldToViewportPoint(at);
    EXPECT_GT(seen.x, 0.0f);
    EXPECT_LT(seen.x, 0.5f) << "the first pile stands on the left";
    EXPECT_GT(seen.y, 0.0f);
    EXPECT_LT(seen.y, 0.15f) << "on the bottom of the view";
}

TEST(PlayingScreen, TheFurnitureStaysInViewAtEveryAspect) {
    struct Case {
        int width, height;
    };
    // The aspects run from 1.25 (1280x1024) to about 2.37 (2560x1080). Each gets a new scene,
    // built at that size from the start.
    for (const Case c : {Case{1280, 720}, Case{1024, 768}, Case{1280, 1024}, Case{1440, 900}, Case{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen s(c.width, c.height);
        // A few frames let the layout settle before anything is measured.
        s.host.Run(3);
        // The chef and the bubbles are measured through the world camera, the lives, the clock and
        // the flash through the UI camera. Bounds put through the other camera would give
        // positions that mean nothing on the screen.
        const Engine::Camera& world = *s.parts.worldCamera;
        const Engine::Camera& ui = *s.parts.uiCamera;
        ExpectInView(world, *s.screen->chef, "chef");
        // Together with the slack in ExpectInView this holds his feet between -0.01 and 0.01:
        // neither sunk below the edge nor floating above it.
        EXPECT_LT(SeenBy(world, s.screen->chef->bounds()).low.y, 0.01f) << "the chef stands on the bottom edge";
        // The bubbles need not be showing for this, as their bounds are measured whether or not
        // they are drawn.
        ExpectInView(world, *s.bubble->_textBubble, "big bubble");
        ExpectInView(world, *s.bubble->_bubble, "small bubble");
        for (auto* icon : s.screen->lives->_icons) {
            const Seen seen = SeenBy(ui, icon->GetComponent<Engine::SpriteRenderer>()->bounds());
            EXPECT_GE(seen.low.x, 0.0f);
            EXPECT_LE(seen.high.x, 0.45f) << "in the top-left corner";
            EXPECT_GE(seen.low.y, 0.8f);
            EXPECT_LE(seen.high.y, 1.0f);
        }
        // Off at rest, so it is switched on by hand to be measured as it would appear in play.
        s.screen->slowMoDisplay->SetActive(true);
        const Seen clock = SeenBy(ui, s.screen->slowMoDisplay->GetComponent<Engine::SpriteRenderer>()->bounds());
        EXPECT_GE(clock.low.x, 0.0f);
        EXPECT_GE(clock.low.y, 0.6f);
        EXPECT_LE(clock.high.y, 1.0f);
        // the flash covers the whole view
        const Seen flash = SeenBy(ui, s.screen->flash->bounds());
        // The comparisons are turned around here: the flash has to reach the edges or go past
        // them, where the other parts have to stay within.
        EXPECT_LE(flash.low.x, 0.0f);
        EXPECT_LE(flash.low.y, 0.0f);
        EXPECT_GE(flash.high.x, 1.0f);
        EXPECT_GE(flash.high.y, 1.0f);
    }
}

// Every language's remarks fit the bubbles they are said in, and the
// message pops fit a 4:3 view, the narrowest the game is laid out for.
class PlayingScreenLanguages : public ::testing::Test {
protected:
    // As a member it is made before SetUp and removed after TearDown, so the folder exists for as
    // long as the data path points to it.
    PlatformTest::TempFolder data{"screen-languages"};

    void SetUp() override {
        // Saved before the path is replaced, so TearDown can put it back.
        _previousData = Engine::Application::dataPath();
        Engine::Application::SetDataPath(data.path().string());
        // Loading has to follow the change of path: the other way round, the settings of the
        // previous folder would stay in force.
        Engine::Settings::Load();
        Texts::ResetForTests();
    }
    void TearDown() override {
        // Undoes SetUp, again with the path set before the load, so that the language chosen last
        // here does not carry over into later tests.
        Texts::ResetForTests();
        Engine::Application::SetDataPath(_previousData);
        Engine::Settings::Load();
    }

private:
    std::string _previousData;
};

TEST_F(PlayingScreenLanguages, EveryLanguagesTextsFitTheirBubblesAndTheView) {
    namespace L = Brascotto::PlayingScreenLayout;
    struct Said {
        TEXTS id;
        bool big;
    };
    // The flag picks both the label that says the text and the bubble size it is held against: the
    // two opening messages go into the big bubble, the remarks into the small one.
    const Said said[] = {
        {TEXTS::INTRO_MESSAGE_1, true}, {TEXTS::GET_READY, true}, {TEXTS::NOT_BAD, false}, {TEXTS::BAD, false},
        {TEXTS::EXCELLENT, false},      {TEXTS::GOOD_JOB, false}, {TEXTS::NICE, false}};
    {
        Screen s(1024, 768);
        s.host.Run(2);
        // orthographicSize is half the view's height, so twice that times the aspect is the width:
        // a half height of 6 at 1024x768 would give 16 units.
        const float viewWidth = 2 * s.parts.uiCamera->orthographicSize * s.parts.uiCamera->aspect();
        for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
            Texts::SetCurrentLanguage(static_cast<Texts::LANGUAGE>(l));
            for (const Said& x : said) {
                auto* label = x.big ? s.bubble->_bigText : s.bubble->_smallText;
                const Engine::Vector2 body = x.big ? L::BigBubbleSize : L::SmallBubbleSize;
                label->SetText(x.id);
                // Measured right after SetText with no frame in between, so the label's bounds
                // have to be up to date at once. They are local, free of the object's scale, like
                // the layout sizes they are compared with.
                const Vector3 size = label->_text.front()->localBounds().size();
                // The padding comes off both sides: a body 10 wide with a padding of 0.5 would
                // leave 9 for the text.
                EXPECT_LE(size.x, body.x - 2 * L::BubblePadding)
                    << "text " << static_cast<int>(x.id) << ", language " << l;
                EXPECT_LE(size.y, body.y - 2 * L::BubblePadding)
                    << "text " << static_cast<int>(x.id) << ", language " << l;
            }
            // These labels are not given their text again, so the loop relies on them following
            // the language switch by themselves.
            for (const ::Bumper* m : {s.screen->slowMoMessage, s.screen->bonusMessage}) {
                const auto* label = m->GetComponent<Kestravel::Language::MultiLanguageText>();
                // Local bounds are used because the messages rest at scale 0, where world bounds
                // would have no width. MessagePeak then brings the width to its size at the height
                // of the pop.
                const float width = label->_text.front()->localBounds().size().x * L::MessagePeak;
                // An empty label would pass the limit below without proving anything.
                EXPECT_GT(width, 0.0f);
                // Leaves one unit of the view free, half a unit on each side for a centred
                // message.
                EXPECT_LE(width, viewWidth - 1)
                    << "message " << static_cast<int>(label->content()) << ", language " << l;
            }
        }
    }
}

// Every screen of the game at every screen size it is laid out for, in every
// language, as a player on a phone sees it: the real scene on the headless
// backend, walked with finger taps from the splash through the first start's
// language menu, the main menu, a game with its HUD, the pause menu, a game
// over with large counters, the statistics, the achievements and leaderboard
// pages, and the exit confirmation. On each screen:
//   - everything drawn lies wholly inside the view (and its safe insets);
//   - nothing covers anything else, except what is drawn on a board, a panel
//     or a bubble, which lies wholly on it (a menu's texts fit their board);
//   - every button takes a finger: 44 CSS pixels in both directions at least,
//     and the drawn face is where the hit area is, within 0.6 px;
//   - at 16:9 and 21:9 the design's layout is kept exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/Splash.h"
#include "games_services/GPGInterface.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "rules/CutExample.h"
#include "rules/GameProbe.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "rules/SpeechBubble.h"
#include "scene/GameSceneFixture.h"
#include "scene/PlayingScreen.h"
#include "scene/playing/TurnHint.h"
#include "screen/FitToView.h"

namespace {

using Brascotto::Main;
using Engine::Vector2;
using Engine::Vector3;
using Kestravel::Language::Texts;
using Kestravel::UI::Touch;
using Kestravel::UI::Menu::BUTTONS;
using STATE = Main::STATE;

// a rectangle on the screen, in pixels from the bottom-left
struct Rect {
    Vector2 low{0}, high{0};
    bool Inside(const Rect& o, float slack = 0.5f) const {
        return low.x >= o.low.x - slack && low.y >= o.low.y - slack && high.x <= o.high.x + slack &&
               high.y <= o.high.y + slack;
    }
    bool Overlaps(const Rect& o, float slack = 0.5f) const {
        return low.x < o.high.x - slack && o.low.x < high.x - slack && low.y < o.high.y - slack &&
               o.low.y < high.y - slack;
    }
    bool Empty() const { return high.x - low.x < 0.5f || high.y - low.y < 0.5f; }
};

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.low.x << ", " << r.low.y << " .. " << r.high.x << ", " << r.high.y << "]";
    return s.str();
}

// a world box as a camera shows it: the rectangle around its eight corners
Rect OnScreen(const Engine::Camera& camera, const Engine::Bounds& b) {
    Rect r{Vector2(1e9f), Vector2(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        const Vector3 c((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                        (i & 4) ? b.max().z : b.min().z);
        const Vector2 p(camera.WorldToScreenPoint(c));
        r.low = glm::min(r.low, p);
        r.high = glm::max(r.high, p);
    }
    return r;
}

// what a screen shows
struct Element {
    enum class KIND { PART, BUTTON, BACKING };
    std::string what;
    // the menu, the logo, the HUD, the chef's corner...
    std::string group;
    KIND kind = KIND::PART;
    Rect rect;
    const Touch* button = nullptr;
};

struct Walk : GameSceneTest::GameSceneFixture {
    explicit Walk(int w, int h) : GameSceneFixture(w, h, Engine::RuntimePlatform::Android) {}

    std::vector<Element> seen;
    // a menu dims the screen: the HUD and the chef lie beneath it, only the menu and the logo on top
    bool dimmed = false;

    void Add(std::string what, std::string group, Element::KIND kind, Rect r, const Touch* button = nullptr) {
        if (!r.Empty()) seen.push_back({std::move(what), std::move(group), kind, r, button});
    }

    // What is drawn below t by the UI camera, element by element: a button
    // whole, a text, a picture; the dim, shadows, the flash and anchor points
    // are not elements.
    void Collect(Engine::Transform& t, const std::string& group) {
        Engine::GameObject& o = t.gameObject();
        if (!o.activeInHierarchy()) return;
        const std::string& name = o.name();
        if (name == "Dim" || name == "Shadow" || name == "Flash") return;
        const Engine::Camera& ui = *parts.uiCamera;
        if (const auto* touch = o.GetComponent<Touch>()) {
            const auto* box = o.GetComponent<Engine::BoxCollider>();
            if (!box) return;
            const Engine::Bounds hit(t.TransformPoint(box->center), box->size * t.lossyScale());
            Add("button " + name, group, Element::KIND::BUTTON, OnScreen(ui, hit), touch);
            return;
        }
        if (name == "Logo") {
            Rect all{Vector2(1e9f), Vector2(-1e9f)};
            std::vector<Engine::SpriteRenderer*> sprites;
            o.GetComponentsInChildren<Engine::SpriteRenderer>(sprites);
            for (auto* s : sprites) {
                const Rect r = OnScreen(ui, s->bounds());
                all.low = glm::min(all.low, r.low);
                all.high = glm::max(all.high, r.high);
            }
            Add("the logo", "logo", Element::KIND::PART, all);
            return;
        }
        const bool board = name.size() >= 5 && name.compare(name.size() - 5, 5, "Board") == 0;
        // what other pictures are drawn on: a panel, a life's empty place, the clock's pill and its face,
        // a list's row bands and a bar's groove
        const bool backing = board || name == "Score Background" || name == "Slot" || name == "Slow Motion" ||
                             name == "Clock" || name == "Band" || name == "Groove";
        if (auto* s = o.GetComponent<Engine::SpriteRenderer>(); s && s->enabled() && s->sprite)
            Add(name, group, backing ? Element::KIND::BACKING : Element::KIND::PART, OnScreen(ui, s->bounds()));
        if (auto* text = o.GetComponent<Engine::TextMesh>(); text && text->enabled() && !text->text().empty())
            Add("text \"" + text->text() + "\"", group, Element::KIND::PART, OnScreen(ui, text->bounds()));
        for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), group);
    }

    // the chef and the bubble that shows, as the world camera draws them (a bubble without its tail)
    void CollectChef() {
        const Engine::Camera& world = *parts.worldCamera;
        // a menu with no room beside him may have sent him aside
        if (!parts.screen.chef->gameObject().activeInHierarchy()) return;
        Add("the chef", "chef", Element::KIND::PART, OnScreen(world, parts.screen.chef->bounds()));
        namespace L = Brascotto::PlayingScreenLayout;
        const auto& bubble = *parts.screen.speechBubble;
        for (auto [sprite, body] :
             {std::pair{bubble._bubble, L::SmallBubbleSize}, std::pair{bubble._textBubble, L::BigBubbleSize}}) {
            if (!sprite->enabled() || !sprite->gameObject().activeInHierarchy()) continue;
            const Engine::Transform& t = sprite->transform();
            Add(sprite->gameObject().name(), "chef", Element::KIND::BACKING,
                OnScreen(world, Engine::Bounds(t.position(), Vector3(body, 0) * t.lossyScale())));
            std::vector<Engine::Renderer*> inside;
            sprite->gameObject().GetComponentsInChildren<Engine::Renderer>(inside);
            for (auto* r : inside) {
                if (r == sprite || !r->enabled() || r->gameObject().name() == "Shadow") continue;
                if (auto* text = dynamic_cast<Engine::TextMesh*>(r); text && text->text().empty()) continue;
                Add("in the bubble: " + r->gameObject().name(), "chef", Element::KIND::PART,
                    OnScreen(world, r->bounds()));
            }
        }
    }

    // everything the player sees now, besides the play field itself
    void Look() {
        seen.clear();
        const auto* m = parts.menus;
        dimmed = m->_pauseMenu->_ui->activeInHierarchy() || m->_gameOverMenu->_ui->activeInHierarchy();
        if (parts.overlay->IsOpen()) {
            // the games pages cover the whole screen
            Collect(*parts.overlay->_root->transform().parent(), "games pages");
            return;
        }
        if (Engine::GameObject* hud = scene.Find("HUD")) Collect(hud->transform(), "HUD");
        for (Engine::GameObject* menu :
             {&m->_mainMenu->gameObject(), &m->_inGameMenu->gameObject(), &m->_pauseMenu->gameObject(),
              &m->_gameOverMenu->gameObject(), &m->_statsMenu->gameObject(), &m->_languageMenu->gameObject(),
              &m->_exitConfirmMenu->gameObject()})
            Collect(menu->transform(), menu->name());
        Collect(m->_logo->transform(), "logo");
        CollectChef();
    }

    // the screen's own view less its safe insets, in pixels
    static Rect View() {
        const Engine::SafeInsets in = Engine::Screen::safeInsets();
        return {{static_cast<float>(in.left), static_cast<float>(in.bottom)},
                {static_cast<float>(Engine::Screen::width() - in.right),
                 static_cast<float>(Engine::Screen::height() - in.top)}};
    }

    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        ASSERT_FALSE(seen.empty());
        const Rect view = View();
        const float finger = Kestravel::UI::FitToView::FingerPoints * Engine::Screen::pixelsPerPoint();
        for (const Element& e : seen) {
            // the chef stands on the bottom edge
            EXPECT_TRUE(e.rect.Inside(view, e.group == "chef" ? 2.0f : 0.5f))
                << e.what << " of " << e.group << " at " << Describe(e.rect) << " leaves the view";
            if (e.kind != Element::KIND::BUTTON) continue;
            EXPECT_GE(e.rect.high.x - e.rect.low.x, finger - 0.01f)
                << e.what << " of " << e.group << " is too narrow for a finger";
            EXPECT_GE(e.rect.high.y - e.rect.low.y, finger - 0.01f)
                << e.what << " of " << e.group << " is too low for a finger";
            // what you see is what you hit: the face where the collider is
            const Engine::Transform* face =
                e.button->GraphicContainer ? e.button->GraphicContainer->Find("Face") : nullptr;
            ASSERT_NE(face, nullptr) << e.what;
            const Rect drawn =
                OnScreen(*parts.uiCamera, face->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds());
            const float off =
                std::max({std::abs(drawn.low.x - e.rect.low.x), std::abs(drawn.low.y - e.rect.low.y),
                          std::abs(drawn.high.x - e.rect.high.x), std::abs(drawn.high.y - e.rect.high.y)});
            EXPECT_LE(off, 0.6f) << e.what << " is drawn at " << Describe(drawn) << ", hit at " << Describe(e.rect);
        }
        // a menu's content lies on its board
        for (const Element& board : seen) {
            if (board.kind != Element::KIND::BACKING || board.what.find("Board") == std::string::npos) continue;
            for (const Element& e : seen) {
                if (&e == &board || e.group != board.group) continue;
                EXPECT_TRUE(e.rect.Inside(board.rect)) << e.what << " " << Describe(e.rect) << " runs off the board of "
                                                       << board.group << " " << Describe(board.rect);
            }
        }
        // nothing covers anything else, but what lies wholly on a backing
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                const Element& a = seen[i];
                const Element& b = seen[j];
                if (!a.rect.Overlaps(b.rect)) continue;
                const auto beneath = [&](const Element& e) {
                    return dimmed && (e.group == "HUD" || e.group == "chef");
                };
                if (beneath(a) != beneath(b)) continue;
                const bool onBacking =
                    (b.kind == Element::KIND::BACKING && a.rect.Inside(b.rect) && a.group == b.group) ||
                    (a.kind == Element::KIND::BACKING && b.rect.Inside(a.rect) && a.group == b.group);
                EXPECT_TRUE(onBacking) << a.what << " of " << a.group << " " << Describe(a.rect) << " and " << b.what
                                       << " of " << b.group << " " << Describe(b.rect) << " overlap";
            }
    }

    // the screen in every language, each traced
    void CheckInEveryLanguage(const std::string& screen) {
        for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
            Texts::SetCurrentLanguage(static_cast<Texts::LANGUAGE>(l));
            host.Run(1);
            Look();
            Check(screen + " in language " + std::to_string(l));
        }
        Texts::SetCurrentLanguage(Texts::LANGUAGE::ENGLISH);
        host.Run(1);
    }

    // a finger's tap on a button on the screen
    bool Tap(const Touch* button) {
        // the menu acts in the steps after the flow's
        host.Run(2);
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        const Vector2 at = MenuTaps::PixelOf(*parts.uiCamera, *button);
        host.Stroke(0, {at, at, at, at});
        host.Run(4 + MenuTaps::SettleFrames);
        return true;
    }
    bool Until(STATE state, int frames = 60 * 10) { return MenuTaps::UntilState(host, *parts.main, state, frames); }
};

struct Size {
    int width, height;
    // the landscape the game was designed for: laid out exactly as designed
    bool design;
    // the screen's density: 96 makes a pixel a CSS pixel, as in a page at a device pixel ratio of 1
    float dpi = 96;
    // what a notch or rounded corners cover
    Engine::SafeInsets insets{};
};
// the sizes in CSS pixels, then a phone of three device pixels to the CSS pixel, upright and on
// its side, with the insets its notch and corners take
const Size Sizes[] = {{320, 480, false},
                      {360, 640, false},
                      {390, 844, false},
                      {720, 1280, false},
                      {844, 390, false},
                      {915, 412, false},
                      {1024, 768, false},
                      {1280, 720, true},
                      {1920, 1080, true},
                      {2560, 1080, true},
                      {3440, 1440, true},
                      {1170, 2532, false, 288, {0, 0, 141, 102}},
                      {2532, 1170, false, 288, {141, 141, 0, 63}}};

// the size as the test's name and its messages give it
void PrintTo(const Size& s, std::ostream* out) { *out << s.width << "x" << s.height << " at " << s.dpi << " dpi"; }

class ScreenLayout : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        Engine::Screen::ReportDpi(GetParam().dpi);
        Engine::Screen::ReportSafeInsets(GetParam().insets);
        Brascotto::ScoreReporter::ResetAll();
        Kestravel::GPG::GPGInterface::ResetAll();
    }
    void TearDown() override {
        Engine::Screen::ReportDpi(96);
        Engine::Screen::ReportSafeInsets({});
        Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
        Engine::Screen::SetResolution(1280, 720);
        Brascotto::ScoreReporter::ResetAll();
        Kestravel::GPG::GPGInterface::ResetAll();
    }
};

// every fitted piece of furniture as designed: scale 1, the arrangement drawn first, not moved
void ExpectDesignLayout(Walk& w) {
    const auto* m = w.parts.menus;
    std::vector<Kestravel::UI::FitToView*> fits;
    for (Engine::GameObject* root :
         {&m->_mainMenu->gameObject(), &m->_inGameMenu->gameObject(), &m->_pauseMenu->gameObject(),
          &m->_gameOverMenu->gameObject(), &m->_statsMenu->gameObject(), &m->_languageMenu->gameObject(),
          &m->_exitConfirmMenu->gameObject(), m->_logo, w.scene.Find("HUD"), &w.parts.overlay->gameObject()})
        root->GetComponentsInChildren<Kestravel::UI::FitToView>(fits, true);
    ASSERT_GE(fits.size(), 10u);
    for (const auto* f : fits) {
        if (f->arrangement() < 0) continue;
        const std::string name = f->gameObject().name() + " of " +
                                 (f->transform().parent() ? f->transform().parent()->gameObject().name() : "the scene");
        EXPECT_EQ(f->arrangement(), 0) << name;
        EXPECT_FLOAT_EQ(f->scale(), 1.0f) << name;
        if (f->ScaleOnly) continue;
        // the logo hangs from the top edge; the rest is centred on the view
        const Vector3 at = f->transform().localPosition();
        EXPECT_NEAR(at.x, 0.0f, 1e-4f) << name;
        EXPECT_NEAR(at.y, f->gameObject().name() == "Logo" ? 7.7f : 0.0f, 1e-4f) << name;
    }
}

}  // namespace

TEST_P(ScreenLayout, EveryScreenFitsTheViewInEveryLanguageWithButtonsForAFinger) {
    const Size size = GetParam();
    Walk w(size.width, size.height);
    const Brascotto::GameScene& p = w.parts;
    const auto* m = p.menus;

    // the splash once its logo has landed: the emblem and the name on their banner
    ASSERT_TRUE(w.host.RunUntil([&] { return p.splash->logoLanded(); }, 60 * 5));
    {
        const Engine::Camera& camera = *p.splash->_camera->gameObject().GetComponent<Engine::Camera>();
        std::vector<Engine::SpriteRenderer*> sprites;
        p.splash->_logo->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(sprites);
        ASSERT_FALSE(sprites.empty());
        for (const auto* s : sprites)
            EXPECT_TRUE(OnScreen(camera, s->bounds()).Inside(Walk::View()))
                << "the splash's " << s->gameObject().name() << " at " << Describe(OnScreen(camera, s->bounds()));
    }

    ASSERT_TRUE(w.Until(STATE::SHOWING_INITIAL_LANGUAGE_MENU));
    w.host.Run(3);
    w.CheckInEveryLanguage("the first start's language menu");
    if (size.design) ExpectDesignLayout(w);
    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_languageMenu, Brascotto::LanguageMenu::ENGLISH)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_MAIN_MENU, 60));
    w.host.Run(3);
    w.CheckInEveryLanguage("the main menu");

    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_mainMenu, BUTTONS::START)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_GAME, 60));
    // the get-ready messages, and the note to turn a phone held upright
    w.host.Run(30);
    const bool upright = size.width < size.height;
    EXPECT_EQ(p.screen.turnHint->state() == Brascotto::TurnHint::STATE::SHOWING, upright);
    // the HUD at its widest: long numbers, the multiplier on
    Brascotto::ScoreManager& score = *p.score;
    const auto widest = [&] {
        score._scoreText->SetText("8888888");
        score._highScoreText->SetText("8888888");
        score._multiplierText->SetText("29");
    };
    widest();
    w.CheckInEveryLanguage("a game's get-ready messages");
    ASSERT_TRUE(w.host.RunUntil([&] { return w.game->state() == Brascotto::Game::STATE::IDLE; }, 60 * 10));
    ASSERT_TRUE(w.host.RunUntil([&] { return p.screen.speechBubble->_bubble->enabled(); }, 60 * 5));
    widest();
    // the slow-motion display too, which comes now and then under the lives
    p.screen.slowMoDisplay->SetActive(true);
    w.CheckInEveryLanguage("play with the pizza bubble");
    p.screen.slowMoDisplay->SetActive(false);
    // the cut asked for reads: its picture 48 CSS pixels high at least
    for (const auto* example : p.screen.speechBubble->_examples) {
        if (!example->gameObject().activeInHierarchy()) continue;
        const Rect r = OnScreen(*p.worldCamera, example->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds());
        EXPECT_GE(r.high.y - r.low.y, 48 * Engine::Screen::pixelsPerPoint() - 0.5f) << "the cut's picture";
    }
    if (size.design) ExpectDesignLayout(w);

    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_inGameMenu, BUTTONS::PAUSE)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_PAUSE_MENU, 10));
    w.host.Run(2);
    w.CheckInEveryLanguage("the pause menu");
    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_pauseMenu, BUTTONS::BACK)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_GAME, 10));

    // a game over with counters of many digits
    Brascotto::GameProbe(*w.game).SetLives(1);
    ASSERT_TRUE(w.host.RunUntil(
        [&] {
            return w.game->state() == Brascotto::Game::STATE::GAME_OVER || p.main->state() == STATE::SHOWING_GAME_OVER;
        },
        60 * 20));
    using Stats = Brascotto::PersistentStats;
    Stats::SessionScore = 98765432;
    Stats::SessionPizzasSlicedGood = Stats::SessionHalves = Stats::SessionQuarters = Stats::SessionSlices = 8888888;
    ASSERT_TRUE(w.Until(STATE::SHOWING_GAME_OVER_MENU, 60 * 20));
    m->_gameOverMenu->Show(true);
    w.host.Run(3);
    w.CheckInEveryLanguage("the game over");

    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_gameOverMenu, BUTTONS::MAIN_MENU)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_MAIN_MENU, 10));
    Stats::PizzasSlicedGood = Stats::Halves = Stats::Quarters = Stats::Slices = 888888888;
    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_mainMenu, BUTTONS::STATS)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_STATS_MENU, 10));
    w.host.Run(3);
    w.CheckInEveryLanguage("the statistics");

    // the games pages, after the sign-in the first tap starts
    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_statsMenu, BUTTONS::SHOW_ACHIEVEMENTS)));
    ASSERT_TRUE(w.host.RunUntil([&] { return p.overlay->IsOpen(); }, 60 * 3));
    w.host.Run(2);
    w.CheckInEveryLanguage("the achievements page");
    MenuTaps::Back(w.host);
    w.host.Run(3);
    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_statsMenu, BUTTONS::SHOW_LEADERBOARDS)));
    ASSERT_TRUE(w.host.RunUntil([&] { return p.overlay->IsOpen(); }, 60 * 3));
    w.host.Run(2);
    w.CheckInEveryLanguage("the leaderboards page");
    MenuTaps::Back(w.host);
    w.host.Run(3);

    ASSERT_TRUE(w.Tap(MenuTaps::Button(m->_statsMenu, BUTTONS::BACK)));
    ASSERT_TRUE(w.Until(STATE::SHOWING_MAIN_MENU, 10));
    MenuTaps::Back(w.host);
    ASSERT_TRUE(w.Until(STATE::SHOWING_EXIT_CONFIRM, 10));
    w.host.Run(3);
    w.CheckInEveryLanguage("the exit confirmation");
    if (size.design) ExpectDesignLayout(w);
}

INSTANTIATE_TEST_SUITE_P(EverySize, ScreenLayout, ::testing::ValuesIn(Sizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "at" +
           std::to_string(static_cast<int>(info.param.dpi)) + "dpi";
});

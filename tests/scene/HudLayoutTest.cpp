// The playing screen's HUD and the chef's corner as a player sees them once a
// game runs: every element inside the view, none on top of another, on every
// screen shape the game is laid out for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "localization/Texts.h"
#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "rules/BoxManager.h"
#include "rules/Lives.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "rules/SpeechBubble.h"
#include "scene/GameSceneFixture.h"
#include "scene/PlayingScreen.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// a renderer's world box as fractions of the view of the camera that draws it
struct Rect {
    std::string what;
    Vector2 low, high;
};

Rect Seen(const std::string& what, const Engine::Camera& camera, const Engine::Bounds& b) {
    const Vector3 a = camera.WorldToViewportPoint(b.min()), c = camera.WorldToViewportPoint(b.max());
    return {what, Vector2(glm::min(a, c)), Vector2(glm::max(a, c))};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

// the bubble's body without its tail, whose tip is meant to touch the chef's mouth
Engine::Bounds BubbleBody(const Engine::SpriteRenderer& bubble, Engine::Vector2 body) {
    const Engine::Transform& t = bubble.transform();
    const Vector3 size = Vector3(body, 0) * t.lossyScale();
    return Engine::Bounds(t.position(), size);
}

// the first object of that name anywhere below t (t included)
Engine::GameObject* FindBelow(Engine::Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t.gameObject();
    for (int i = 0; i < t.childCount(); ++i)
        if (Engine::GameObject* o = FindBelow(*t.GetChild(i), name)) return o;
    return nullptr;
}

struct Layout : GameSceneTest::GameSceneFixture {
    using GameSceneFixture::GameSceneFixture;

    // what the HUD shows at its widest: long numbers, the multiplier on
    std::vector<Rect> Elements() {
        const Engine::Camera& ui = *parts.uiCamera;
        const Engine::Camera& world = *parts.worldCamera;
        Brascotto::ScoreManager& score = *parts.score;
        score._scoreText->SetText("888888");
        score._highScoreText->SetText("888888");
        score._multiplierText->SetText("29");
        auto* highLabel = FindBelow(score.transform(), "High Score Label");
        Engine::GameObject* menus = scene.Find("In-Game Menu");
        auto* pause = menus ? FindBelow(menus->transform(), "Pause") : nullptr;
        EXPECT_NE(highLabel, nullptr);
        EXPECT_NE(pause, nullptr);
        std::vector<Rect> r;
        r.push_back(Seen("score", ui, score._scoreText->bounds()));
        r.push_back(Seen("high score", ui, score._highScoreText->bounds()));
        if (highLabel) {
            const Engine::TextMesh& text = *highLabel->GetComponentInChildren<Engine::TextMesh>();
            EXPECT_EQ(text.text(), Kestravel::Language::Texts::Get(Kestravel::Language::Texts::TEXTS::HIGHSCORE));
            r.push_back(Seen("high score label", ui, text.bounds()));
        }
        r.push_back(Seen("multiplier", ui, score._multiplierText->bounds()));
        r.push_back(Seen("multiplier label", ui, score._multiplierLabel->bounds()));
        int life = 0;
        for (auto* icon : parts.screen.lives->_icons)
            r.push_back(
                Seen("life " + std::to_string(++life), ui, icon->GetComponent<Engine::SpriteRenderer>()->bounds()));
        if (pause) {
            auto& touch = *pause->GetComponent<Kestravel::UI::Touch>();
            r.push_back(
                Seen("pause", ui,
                     touch.GraphicContainer->gameObject().GetComponentInChildren<Engine::SpriteRenderer>()->bounds()));
        }
        r.push_back(Seen("chef", world, parts.screen.chef->bounds()));
        namespace L = Brascotto::PlayingScreenLayout;
        const auto& bubble = *parts.screen.speechBubble;
        r.push_back(Seen("small bubble", world, BubbleBody(*bubble._bubble, L::SmallBubbleSize)));
        r.push_back(Seen("big bubble", world, BubbleBody(*bubble._textBubble, L::BigBubbleSize)));
        return r;
    }
};

struct Shape {
    int width, height;
};
// the screen shapes the game is laid out for: 4:3, 16:9, 21:9 and a phone held upright
const std::vector<Shape> Shapes = {{1024, 768}, {1280, 720}, {2560, 1080}, {600, 800}};

// check(s) on a game that has reached play, once at each shape, each traced by its size
void AtEachShape(const std::vector<Shape>& shapes, const std::function<void(Layout&)>& check) {
    for (const Shape& c : shapes) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Layout s(c.width, c.height);
        s.UntilPlaying();
        check(s);
    }
}

}  // namespace

TEST(HudLayout, EveryElementIsInViewAndClearOfTheOthersAtEveryAspect) {
    // and a window wider for its height than any of them
    std::vector<Shape> shapes = Shapes;
    shapes.push_back({1000, 400});
    AtEachShape(shapes, [](Layout& s) {
        s.host.Run(2);
        // the high score's label in every language
        using Kestravel::Language::Texts;
        for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
            SCOPED_TRACE("language " + std::to_string(l));
            Texts::SetCurrentLanguage(static_cast<Texts::LANGUAGE>(l));
            const std::vector<Rect> all = s.Elements();
            for (const Rect& e : all) {
                // the chef stands on the bottom edge
                EXPECT_GE(e.low.x, 0.0f) << e.what;
                EXPECT_LE(e.high.x, 1.0f) << e.what;
                EXPECT_GE(e.low.y, -0.01f) << e.what;
                EXPECT_LE(e.high.y, 1.0f) << e.what;
            }
            for (std::size_t i = 0; i < all.size(); ++i)
                for (std::size_t j = i + 1; j < all.size(); ++j) {
                    // the two bubbles are never shown together
                    if (all[i].what.find("bubble") != std::string::npos &&
                        all[j].what.find("bubble") != std::string::npos)
                        continue;
                    EXPECT_FALSE(Overlap(all[i], all[j])) << all[i].what << " and " << all[j].what;
                }
        }
    });
}

// A full pile stays inside the view and below the top bar, the first pile clear of the left edge.
TEST(HudLayout, EveryPileFullToTheTopStaysInViewBelowTheTopBar) {
    AtEachShape(Shapes, [](Layout& s) {
        s.host.Run(2);
        float barBottom = 1;
        for (auto* icon : s.parts.screen.lives->_icons)
            barBottom =
                std::min(barBottom,
                         Seen("life", *s.parts.uiCamera, icon->GetComponent<Engine::SpriteRenderer>()->bounds()).low.y);
        const auto& boxes = s.parts.screen.boxes->boxes();
        const int perPile = Brascotto::BoxManager::boxesPerPile();
        // the first pile whole; every pile's top below the bar
        for (int pile = 0; pile < Brascotto::BoxManager::totalPiles(); ++pile) {
            const std::string name = "pile " + std::to_string(pile);
            const Engine::GameObject* top = boxes[static_cast<std::size_t>(pile * perPile + perPile - 1)];
            ASSERT_NE(top, nullptr);
            const Rect r = Seen(name, *s.parts.worldCamera, top->GetComponent<Engine::MeshRenderer>()->bounds());
            EXPECT_LT(r.high.y, barBottom) << name;
            if (pile == 0) {
                EXPECT_GT(r.low.x, 0.0f) << name;
            }
        }
    });
}

namespace {

// a world box as the camera shows it: the rectangle around its eight corners' projections
Rect Projected(const std::string& what, const Engine::Camera& camera, const Engine::Bounds& b) {
    Vector2 low(1e9f), high(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                             (i & 4) ? b.max().z : b.min().z);
        const Vector2 p(camera.WorldToViewportPoint(corner));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {what, low, high};
}

}  // namespace

// Every box of every pile, and the box on its way down to each, stays inside
// the view and clear of the top bar: the score, the multiplier, the high score,
// the lives and the pause button always read over the plain wall.
TEST(HudLayout, PileAndFallingBoxesKeepClearOfTheTopBarAtEveryAspect) {
    AtEachShape(Shapes, [](Layout& s) {
        // the slow-motion display too, which runs in the top-left corner now and then
        s.parts.screen.slowMoDisplay->SetActive(true);
        s.host.Run(2);
        std::vector<Rect> bar;
        for (const Rect& r : s.Elements())
            if (r.what.find("bubble") == std::string::npos && r.what != "chef") bar.push_back(r);
        bar.push_back(Seen("slow motion", *s.parts.uiCamera,
                           s.parts.screen.slowMoDisplay->GetComponent<Engine::SpriteRenderer>()->bounds()));
        const Engine::Camera& world = *s.parts.worldCamera;
        Brascotto::BoxManager& manager = *s.parts.screen.boxes;
        const auto clear = [&](const Rect& box) {
            bool ok = true;
            for (const Rect& e : bar)
                if (Overlap(box, e)) {
                    ADD_FAILURE() << box.what << " behind the " << e.what;
                    ok = false;
                }
            return ok;
        };
        const auto& boxes = manager.boxes();
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const Rect r =
                Projected("box " + std::to_string(i), world, boxes[i]->GetComponent<Engine::MeshRenderer>()->bounds());
            EXPECT_GE(r.low.x, 0.0f) << r.what;
            EXPECT_LE(r.high.x, 1.0f) << r.what;
            EXPECT_LE(r.high.y, 1.0f) << r.what;
            if (!clear(r)) break;
        }
        // every box earned at once: they drop one after another, each seen on its whole way down
        const Engine::GameObject* falling = FindBelow(manager.transform(), "Falling Box");
        ASSERT_NE(falling, nullptr);
        const auto* fallingRenderer = falling->GetComponent<Engine::MeshRenderer>();
        const int total = static_cast<int>(boxes.size()) - 1;
        for (int i = 0; i < total; ++i) manager.Add();
        // one report per pile at most; every pile's boxes are seen falling
        std::vector<bool> pileFine(static_cast<std::size_t>(Brascotto::BoxManager::totalPiles()), true);
        std::vector<int> framesSeen(pileFine.size(), 0);
        const bool landed = s.host.RunUntil(
            [&] {
                const auto pile =
                    static_cast<std::size_t>(manager.droppedBoxes() / Brascotto::BoxManager::boxesPerPile());
                if (pile < pileFine.size() && falling->activeInHierarchy() && fallingRenderer->enabled()) {
                    ++framesSeen[pile];
                    if (pileFine[pile])
                        pileFine[pile] =
                            clear(Projected("the box falling onto slot " + std::to_string(manager.droppedBoxes()),
                                            world, fallingRenderer->bounds()));
                }
                return manager.droppedBoxes() == total;
            },
            total * 60);
        EXPECT_TRUE(landed) << manager.droppedBoxes();
        for (std::size_t pile = 0; pile < framesSeen.size(); ++pile)
            EXPECT_GT(framesSeen[pile], static_cast<int>(Brascotto::BoxManager::boxesPerPile())) << "pile " << pile;
    });
}

namespace {

// the shadow drawn under a HUD text: its one text-mesh child
const Engine::TextMesh* ShadowOf(const Engine::TextMesh& text) {
    const Engine::Transform& t = text.transform();
    return t.childCount() == 1 ? t.GetChild(0)->gameObject().GetComponent<Engine::TextMesh>() : nullptr;
}

bool Drawn(const Engine::Renderer& r) { return r.enabled() && r.gameObject().activeInHierarchy(); }

float Brightness(Engine::Color c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

// The score, the high score and the multiplier's "×" and number as the game
// writes them, each over a shadow that shows the same and hides with it: a
// darker copy drawn just behind, nudged down to the right.
TEST(HudLayout, EveryNumberOfTheTopBarReadsOverItsShadow) {
    Layout s;
    s.UntilPlaying();
    Brascotto::ScoreManager& score = *s.parts.score;
    Brascotto::PersistentStats::HighScore = 90000;
    Brascotto::PersistentStats::SessionScore = 4321;
    Brascotto::PersistentStats::Multiplier = 7;
    s.host.Run(30);
    struct Case {
        const char* what;
        const Engine::TextMesh* text;
        std::string shows;
    };
    const auto* label = dynamic_cast<const Engine::TextMesh*>(score._multiplierLabel);
    ASSERT_NE(label, nullptr);
    for (const Case& c :
         {Case{"score", score._scoreText, "4321"}, Case{"high score", score._highScoreText, "90000"},
          Case{"multiplier", score._multiplierText, "6"}, Case{"multiplier label", label, "\xC3\x97"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, nullptr);
        EXPECT_EQ(c.text->text(), c.shows);
        EXPECT_TRUE(Drawn(*c.text));
        const Engine::TextMesh* shadow = ShadowOf(*c.text);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->text(), c.text->text());
        EXPECT_TRUE(Drawn(*shadow));
        EXPECT_EQ(shadow->font, c.text->font);
        EXPECT_FLOAT_EQ(shadow->characterSize, c.text->characterSize);
        EXPECT_EQ(shadow->sortingLayerName, c.text->sortingLayerName);
        EXPECT_LT(shadow->sortingOrder, c.text->sortingOrder);
        EXPECT_LT(Brightness(shadow->color), Brightness(c.text->color) / 2);
        const Vector3 offset = shadow->bounds().center - c.text->bounds().center;
        EXPECT_GT(offset.x, 0.0f);
        EXPECT_LT(offset.y, 0.0f);
    }
    // the multiplier back under its shown value: gone, shadow and all
    Brascotto::PersistentStats::Multiplier = 1;
    s.host.Run(2);
    for (const Engine::TextMesh* t : {static_cast<const Engine::TextMesh*>(score._multiplierText), label}) {
        EXPECT_FALSE(Drawn(*t));
        EXPECT_FALSE(Drawn(*ShadowOf(*t)));
    }
}

// The count of pizzas still wanted, in the chef's bubble, is no "×N" of the
// multiplier's: a cream digit on a dark round badge, a picture, with no text
// in the bubble that starts with "×".
TEST(HudLayout, TheBubblesCountReadsUnlikeTheMultiplier) {
    Layout s;
    s.UntilPlaying();
    const auto& bubble = *s.parts.screen.speechBubble;
    std::vector<Engine::TextMesh*> texts;
    bubble.gameObject().GetComponentsInChildren<Engine::TextMesh>(texts, true);
    for (const Engine::TextMesh* t : texts) EXPECT_NE(t->text().rfind("\xC3\x97", 0), 0u) << t->gameObject().name();
    const Engine::Color multiplier = s.parts.score->_multiplierText->color;
    ASSERT_FALSE(bubble._count.empty());
    for (const Engine::SpriteRenderer* count : bubble._count) {
        SCOPED_TRACE(count->gameObject().name());
        const Engine::Texture& t = *count->sprite->texture;
        // the badge's middle row: dark round the digit, the digit's brightest ink cream, not orange
        float darkest = 1;
        Engine::Color brightest(0, 0, 0, 0);
        const int y = t.height / 2;
        for (int x = t.width / 4; x < t.width * 3 / 4; ++x) {
            const std::uint8_t* p = &t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)];
            const Engine::Color c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
            if (c.a < 0.9f) continue;
            darkest = std::min(darkest, Brightness(c));
            if (Brightness(c) > Brightness(brightest)) brightest = c;
        }
        EXPECT_LT(darkest, 0.3f);
        EXPECT_GT(brightest.b, 0.75f);
        EXPECT_GT(brightest.b - multiplier.b, 0.4f);
    }
}

// The best score in the top bar reads as the score's smaller twin: the same
// cream, at least 60% of its height on the screen, over its shadow (above).
TEST(HudLayout, TheBestScoreIsTheScoresCreamAtMoreThanHalfItsHeight) {
    Layout s;
    s.UntilPlaying();
    Brascotto::ScoreManager& score = *s.parts.score;
    Brascotto::PersistentStats::HighScore = 4321;
    Brascotto::PersistentStats::SessionScore = 4321;
    s.host.Run(30);
    const Engine::Camera& ui = *s.parts.uiCamera;
    const auto pixelsHigh = [&](const Engine::TextMesh& t) {
        const Engine::Bounds b = t.bounds();
        return ui.WorldToScreenPoint(b.max()).y - ui.WorldToScreenPoint(b.min()).y;
    };
    ASSERT_EQ(score._highScoreText->text(), score._scoreText->text());
    EXPECT_GE(pixelsHigh(*score._highScoreText), 0.6f * pixelsHigh(*score._scoreText));
    const Engine::Color best = score._highScoreText->color, cream = score._scoreText->color;
    EXPECT_FLOAT_EQ(best.r, cream.r);
    EXPECT_FLOAT_EQ(best.g, cream.g);
    EXPECT_FLOAT_EQ(best.b, cream.b);
}

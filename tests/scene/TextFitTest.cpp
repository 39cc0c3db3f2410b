// Every text of the texts file, in every language, in the game's real scene on
// the headless backend at the narrowest view it is laid out for (4:3): each
// label is laid out with its language's font at the size the scene draws it,
// and must fit the box it is drawn in (its button, its menu's board, the
// chef's bubble, the view), clear of the pictures beside it, with a glyph for
// every character.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "effects/Bumper.h"
#include "games_services/GamesServicesOverlay.h"
#include "localization/GameFonts.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuManager.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "menus/StorageNotice.h"
#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "platform/Utf8.h"
#include "rules/CutGuide.h"
#include "rules/SpeechBubble.h"
#include "scene/GameSceneFixture.h"
#include "scene/PlayingScreen.h"
#include "scene/menus/WatchNote.h"
#include "scene/playing/TurnHint.h"

namespace {

using Engine::Bounds;
using Engine::GameObject;
using Engine::Vector3;
using Kestravel::Language::MultiLanguageText;
using Kestravel::Language::Texts;
using LANGUAGE = Texts::LANGUAGE;
using TEXTS = Texts::TEXTS;
namespace L = Brascotto::PlayingScreenLayout;

const char* const languageNames[] = {"English", "Russian", "Spanish", "French",    "German",
                                     "Dutch",   "Italian", "Chinese", "Portuguese"};

// room kept between a text and its box's edge, in the box's units
constexpr float ButtonInsetX = 0.3f, ButtonInsetY = 0.1f;
constexpr float BoardInset = 0.3f;
constexpr float ViewInset = 0.3f;

// what the chef says in each bubble (the bubble labels show nothing until he speaks)
const std::vector<TEXTS> bigBubbleSays = {TEXTS::INTRO_MESSAGE_1, TEXTS::GET_READY};
const std::vector<TEXTS> smallBubbleSays = {TEXTS::NOT_BAD, TEXTS::BAD, TEXTS::EXCELLENT, TEXTS::GOOD_JOB, TEXTS::NICE};
// texts of the file the game draws nowhere
const std::set<TEXTS> drawnNowhere = {TEXTS::OPTIONS};

// a box in some object's space, and that object
struct Box {
    const Engine::Transform* frame = nullptr;
    Vector3 low{0}, high{0};
    std::string where;
};

Box Around(const Engine::Transform& frame, const Bounds& local, float insetX, float insetY, std::string where) {
    return {&frame, local.min() + Vector3(insetX, insetY, 0), local.max() - Vector3(insetX, insetY, 0),
            std::move(where)};
}
// a world box seen in frame's space
Bounds InFrame(const Bounds& world, const Engine::Transform& frame) {
    return world.Transformed(frame.worldToLocalMatrix());
}

std::string Describe(const Bounds& b) {
    std::ostringstream s;
    s << "[" << b.min().x << ", " << b.min().y << "] .. [" << b.max().x << ", " << b.max().y << "]";
    return s.str();
}

struct Fit : GameSceneTest::GameSceneFixture {
    // the note over a recorded game played back, built into the scene as the watch builds it
    MultiLanguageText* watchNote = &Brascotto::BuildWatchNote(scene, "Chef 1234");
    Fit() : GameSceneFixture(1024, 768) { host.Run(2); }
    ~Fit() {
        Texts::SetCurrentLanguage(LANGUAGE::ENGLISH);
        Engine::Screen::SetResolution(1280, 720);
    }

    std::vector<MultiLanguageText*> Labels() const {
        const auto* m = parts.menus;
        std::vector<GameObject*> roots = {
            m->_logo,
            m->_loading,
            &m->_mainMenu->gameObject(),
            &m->_inGameMenu->gameObject(),
            &m->_pauseMenu->gameObject(),
            &m->_gameOverMenu->gameObject(),
            &m->_statsMenu->gameObject(),
            &m->_languageMenu->gameObject(),
            &m->_exitConfirmMenu->gameObject(),
            &parts.screen.speechBubble->gameObject(),
            &parts.screen.slowMoMessage->gameObject(),
            &parts.screen.bonusMessage->gameObject(),
            &parts.overlay->gameObject(),
            &parts.screen.turnHint->gameObject(),
            &parts.screen.cutGuide->_hint->gameObject(),
            &parts.storageNotice->gameObject(),
            watchNote->transform().parent() ? &watchNote->transform().parent()->gameObject() : nullptr};
        std::vector<MultiLanguageText*> labels;
        for (GameObject* root : roots) root->GetComponentsInChildren<MultiLanguageText>(labels, true);
        return labels;
    }

    // the view of the UI camera, in world space
    Box View() const {
        const auto* camera = parts.uiCamera;
        const Vector3 low = camera->ViewportToWorldPoint({0, 0, 1}), high = camera->ViewportToWorldPoint({1, 1, 1});
        Bounds b;
        b.SetMinMax(glm::min(low, high), glm::max(low, high));
        return {nullptr, b.min() + Vector3(ViewInset, ViewInset, -1e6f), b.max() - Vector3(ViewInset, ViewInset, -1e6f),
                "the view"};
    }

    // The box the label is drawn in, and the pictures it must keep clear of;
    // false for a label in no known place.
    bool Place(const MultiLanguageText& label, Box& box, std::vector<const Engine::SpriteRenderer*>& clear) const {
        const auto* bubble = parts.screen.speechBubble;
        if (&label == bubble->_bigText || &label == bubble->_smallText) {
            const bool big = &label == bubble->_bigText;
            const Engine::Vector2 body = big ? L::BigBubbleSize : L::SmallBubbleSize;
            Bounds b({0, 0, 0}, {body.x, body.y, 1e6f});
            box = Around(label.transform().parent()->gameObject().transform(), b, L::BubblePadding, L::BubblePadding,
                         big ? "the big bubble" : "the small bubble");
            return true;
        }
        // a leaderboard row's watch button and the note over a game watched: on their faces
        if (const Engine::Transform* face = label.transform().parent()->Find("Face");
            face && (label.transform().parent()->gameObject().name() == "Watch" || &label == watchNote)) {
            const Engine::Transform& on = *label.transform().parent();
            const Bounds b = InFrame(face->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds(), on);
            box = Around(on, Bounds(b.center, b.size() + Vector3(0, 0, 1e6f)), ButtonInsetX, ButtonInsetY,
                         "the face of " + on.gameObject().name());
            return true;
        }
        // a button: its collider is its face
        for (const Engine::Transform* t = &label.transform(); t; t = t->parent()) {
            if (!t->gameObject().GetComponent<Kestravel::UI::Touch>()) continue;
            const auto* collider = t->gameObject().GetComponent<Engine::BoxCollider>();
            if (!collider) return false;
            box = Around(*t, Bounds(collider->center, collider->size + Vector3(0, 0, 1e6f)), ButtonInsetX, ButtonInsetY,
                         "button " + t->gameObject().name());
            if (const Engine::Transform* icon = label.transform().parent()->Find("Icon"))
                clear.push_back(icon->gameObject().GetComponent<Engine::SpriteRenderer>());
            return true;
        }
        // a menu's title or caption: the board the menu is drawn on
        for (const Engine::Transform* t = label.transform().parent(); t; t = t->parent()) {
            const Engine::Transform* board = t->Find("Board");
            if (!board) continue;
            const Bounds b = InFrame(board->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds(), *t);
            box = Around(*t, Bounds(b.center, b.size() + Vector3(0, 0, 1e6f)), BoardInset, BoardInset,
                         "the board of " + t->parent()->gameObject().name());
            // a caption in a group of its own on the board keeps clear of the group's pictures
            const Engine::Transform* group = label.transform().parent();
            if (group != t)
                for (int i = 0; i < group->childCount(); ++i)
                    if (const auto* s = group->GetChild(i)->gameObject().GetComponent<Engine::SpriteRenderer>())
                        clear.push_back(s);
            return true;
        }
        // the storage notice: on its strip
        if (const Engine::GameObject* notice = parts.storageNotice->_root;
            notice && label.transform().parent() == &notice->transform()) {
            const Engine::Transform& strip = notice->transform();
            const Bounds b =
                InFrame(strip.Find("Face")->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds(), strip);
            box = Around(strip, Bounds(b.center, b.size() + Vector3(0, 0, 1e6f)), ButtonInsetX, ButtonInsetY,
                         "the storage notice's strip");
            return true;
        }
        // the loading label, the note to turn the phone and the message pops: the view, the pops
        // at the top of their bump
        const bool message = &label.gameObject() == &parts.screen.slowMoMessage->gameObject() ||
                             &label.gameObject() == &parts.screen.bonusMessage->gameObject();
        const bool hint =
            label.transform().parent() == &parts.screen.turnHint->transform() || &label == parts.screen.cutGuide->_hint;
        if (label.transform().parent() == &parts.menus->_loading->transform() || message || hint) {
            box = View();
            box.where = message ? "the view at the top of the pop" : "the view";
            return true;
        }
        return false;
    }
};

}  // namespace

TEST(TextFit, EveryTextFitsItsBoxInEveryLanguageWithAGlyphForEveryCharacter) {
    Fit fit;
    const std::vector<Engine::FontPtr> fonts = Brascotto::GameFonts::Make();
    const std::vector<MultiLanguageText*> labels = fit.Labels();
    ASSERT_FALSE(labels.empty());
    std::set<TEXTS> drawn;
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        const int fontNumber = l == static_cast<int>(LANGUAGE::CHINESE) ? Brascotto::GameFonts::CHINESE
                                                                        : Brascotto::GameFonts::LATIN_CYRILLIC;
        for (MultiLanguageText* label : labels) {
            Box box;
            std::vector<const Engine::SpriteRenderer*> clear;
            ASSERT_TRUE(fit.Place(*label, box, clear))
                << "a label on " << label->gameObject().name() << " in no known box";
            const TEXTS shown = label->content();
            std::vector<TEXTS> ids = {shown};
            if (label == fit.parts.screen.speechBubble->_bigText) ids = bigBubbleSays;
            if (label == fit.parts.screen.speechBubble->_smallText) ids = smallBubbleSays;
            if (label->transform().parent()->gameObject().name() == "Watch")
                ids = {TEXTS::WATCH, TEXTS::WATCH_FETCHING, TEXTS::WATCH_UNAVAILABLE};
            if (label == fit.parts.screen.cutGuide->_hint)
                ids = std::vector<TEXTS>(fit.parts.screen.cutGuide->Hints.begin(),
                                         fit.parts.screen.cutGuide->Hints.end());
            // the pops are measured at the height of their bump
            Engine::Transform& at = label->transform();
            const Vector3 restScale = at.localScale();
            const bool message = &label->gameObject() == &fit.parts.screen.slowMoMessage->gameObject() ||
                                 &label->gameObject() == &fit.parts.screen.bonusMessage->gameObject();
            if (message) at.SetLocalScale({L::MessagePeak, L::MessagePeak, restScale.z});
            for (TEXTS id : ids) {
                // a label of a hidden menu has not started yet: it renders as it will when shown
                label->SetText(id);
                drawn.insert(id);
                const std::string what =
                    "text " + std::to_string(static_cast<int>(id)) + " in " + languageNames[l] + " on " + box.where;
                for (Engine::TextMesh* mesh : label->_text) {
                    ASSERT_NE(mesh, nullptr);
                    // the file's font for the language, at the file's size
                    EXPECT_EQ(mesh->font, fonts[static_cast<std::size_t>(fontNumber)]) << what;
                    EXPECT_FLOAT_EQ(mesh->characterSize, Texts::GetSize(id)) << what;
                    EXPECT_EQ(mesh->text(), label->PreFix + Texts::Get(id) + label->PostFix) << what;
                    ASSERT_FALSE(mesh->text().empty()) << what;
                    const std::string& text = mesh->text();
                    for (std::size_t i = 0; i < text.size();) {
                        const char32_t cp = Engine::Utf8::Next(text, i);
                        if (cp == U'\n') continue;
                        EXPECT_TRUE(mesh->font->HasGlyph(cp))
                            << what << ": no glyph for U+" << std::hex << static_cast<unsigned>(cp);
                    }
                }
                // the text itself (its shadow falls a hair to the side)
                const Bounds world = label->_text.front()->bounds();
                const Bounds b = box.frame ? InFrame(world, *box.frame) : world;
                EXPECT_TRUE(b.min().x >= box.low.x && b.max().x <= box.high.x && b.min().y >= box.low.y &&
                            b.max().y <= box.high.y)
                    << what << ": the text spans " << Describe(b) << ", the box [" << box.low.x << ", " << box.low.y
                    << "] .. [" << box.high.x << ", " << box.high.y << "]";
                for (const Engine::SpriteRenderer* s : clear) {
                    const Bounds p = s->bounds();
                    const bool apart = world.max().x <= p.min().x || world.min().x >= p.max().x ||
                                       world.max().y <= p.min().y || world.min().y >= p.max().y;
                    EXPECT_TRUE(apart) << what << ": the text " << Describe(world) << " runs into "
                                       << s->gameObject().name() << " " << Describe(p);
                }
            }
            if (ids.front() != shown) label->SetText(shown);
            at.SetLocalScale(restScale);
        }
    }
    // the games overlay's numbers, at their widest, on its board: each achievement's
    // "N / M" clear of its name in every language, the leaderboard's rows
    Brascotto::GamesServicesOverlay& overlay = *fit.parts.overlay;
    const Engine::Transform& screen = *overlay._root->transform().parent()->Find("Screen");
    const Bounds board =
        InFrame(screen.Find("Board")->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds(), screen);
    const auto onBoard = [&](const Engine::TextMesh& mesh, const std::string& what) {
        const Bounds b = InFrame(mesh.bounds(), screen);
        EXPECT_TRUE(b.min().x >= board.min().x + BoardInset && b.max().x <= board.max().x - BoardInset &&
                    b.min().y >= board.min().y + BoardInset && b.max().y <= board.max().y - BoardInset)
            << what << ": the text spans " << Describe(b) << ", the board " << Describe(board);
    };
    for (int l = 0; l < Texts::TOTAL_LANGUAGES; ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        for (const auto& row : overlay._achievementRows) {
            row.progress->SetText("10000 / 10000");
            const std::string what = "an achievement's progress in " + std::string(languageNames[l]);
            onBoard(*row.progress, what);
            row.name->SetText(row.name->content());
            const Bounds name = row.name->_text.front()->bounds(), progress = row.progress->bounds();
            EXPECT_LE(name.max().x, progress.min().x) << what << ": the name " << Describe(name) << " runs into it";
        }
    }
    for (const auto& row : overlay._scoreRows) {
        row.place->SetText("10.");
        row.score->SetText("9999999");
        row.date->SetText("2027-12-31");
        for (const Engine::TextMesh* mesh : {row.place, row.score, row.date}) onBoard(*mesh, "a leaderboard row");
        EXPECT_LE(row.place->bounds().max().x, row.score->bounds().min().x);
        EXPECT_LE(row.score->bounds().max().x, row.date->bounds().min().x);
        // a made-up player's name stays clear of the watch button
        row.date->SetText("Chef 1234");
        EXPECT_LE(
            row.date->bounds().max().x,
            row.watch->transform().Find("Face")->gameObject().GetComponent<Engine::SpriteRenderer>()->bounds().min().x);
    }
    // every text of the file is drawn somewhere, or known to be drawn nowhere
    for (int id = 0; id < Texts::TOTAL_STRINGS; ++id)
        EXPECT_TRUE(drawn.count(static_cast<TEXTS>(id)) + drawnNowhere.count(static_cast<TEXTS>(id)) == 1)
            << "text " << id
            << (drawn.count(static_cast<TEXTS>(id)) ? " is drawn after all" : " is drawn nowhere this test knows");
}

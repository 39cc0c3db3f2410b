/*
 * Wires a SpeechBubble to its graphics, labels, example pizzas and count pictures, calls its
 * methods directly and checks what is visible. No frames are run, so each call has to take effect
 * before it returns. Examples are shown by activating their object, while bubbles and count
 * pictures are shown by enabling their renderer, and the helpers read the matching flag. The small
 * graphic serves both the pizza bubble and the small text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "localization/MultiLanguageText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/CutExample.h"
#include "rules/SpeechBubble.h"

using Brascotto::PartList;
using Brascotto::SpeechBubble;
using Kestravel::Language::MultiLanguageText;
using TEXTS = Kestravel::Language::Texts::TEXTS;

namespace {

// Pictures 0 to 2, standing for the counts 2 to 4.
constexpr int Counts = 3;

struct BubbleScene {
    Engine::Scene scene;
    SpeechBubble* bubble = nullptr;
    std::vector<Brascotto::CutExample*> examples;
    std::vector<Engine::SpriteRenderer*> counts;

    // The label and its mesh share one object, so deactivating that object hides the text as well.
    MultiLanguageText& Label(const char* name) {
        auto& go = scene.CreateObject(name);
        auto& label = go.AddComponent<MultiLanguageText>();
        label._text.push_back(&go.AddComponent<Engine::TextMesh>());
        return label;
    }

    BubbleScene() {
        scene.BeginBuild();
        bubble = &scene.CreateObject("Bubble").AddComponent<SpeechBubble>();
        bubble->_bubble = &scene.CreateObject("Small").AddComponent<Engine::SpriteRenderer>();
        bubble->_textBubble = &scene.CreateObject("Big").AddComponent<Engine::SpriteRenderer>();
        bubble->_bigText = &Label("BigText");
        bubble->_smallText = &Label("SmallText");
        // One example per configuration in enum order, so that a configuration can be used as an
        // index into examples.
        for (int c = 0; c < PartList::TOTAL; ++c) {
            auto& e = scene.CreateObject("Example").AddComponent<Brascotto::CutExample>();
            e.Config = static_cast<PartList::CONFIGURATION>(c);
            examples.push_back(&e);
        }
        for (int i = 0; i < Counts; ++i)
            counts.push_back(&scene.CreateObject("Count").AddComponent<Engine::SpriteRenderer>());
        // The lists are copied, so the scene keeps its own pointers for checking.
        bubble->_examples = examples;
        bubble->_count = counts;
        scene.EndBuild();
    }
    int ExamplesShown() const {
        int n = 0;
        for (const auto* e : examples) n += e->gameObject().activeSelf();
        return n;
    }
    int CountsShown() const {
        int n = 0;
        for (const auto* c : counts) n += c->enabled();
        return n;
    }
};

}  // namespace

TEST(SpeechBubble, EachCountPictureStandsForItsIndexPlusTwo) {
    struct Case {
        int count;
        // the picture shown, -1 for none
        int picture;
    };
    // Count 3 shows picture 3 - 2 = 1. For 1 and 5 the index would be -1 and 3, both outside the
    // list, so nothing is shown. The cases share one bubble: going from 4 to 1 also proves that
    // the previous picture is switched off.
    const Case cases[] = {{2, 0}, {3, 1}, {4, 2}, {1, -1}, {0, -1}, {5, -1}, {-3, -1}};
    BubbleScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        s.bubble->SetCount(c.count);
        for (int i = 0; i < Counts; ++i) EXPECT_EQ(s.counts[static_cast<std::size_t>(i)]->enabled(), i == c.picture);
    }
}

TEST(SpeechBubble, ThePizzaBubbleShowsOneExampleAndCountAndHidingItHidesThemAll) {
    BubbleScene s;
    // Opened first so that there is a big bubble for the pizza bubble to replace.
    s.bubble->ShowBigBubbleText(true, TEXTS::GET_READY);
    s.bubble->ShowPizzaBubble(true);
    EXPECT_TRUE(s.bubble->_bubble->enabled());
    EXPECT_FALSE(s.bubble->_textBubble->enabled()) << "the big bubble makes way";

    s.bubble->SetExample(PartList::FOUR_QUARTS);
    s.bubble->SetCount(3);
    EXPECT_EQ(s.ExamplesShown(), 1);
    EXPECT_TRUE(s.examples[PartList::FOUR_QUARTS]->gameObject().activeSelf());
    EXPECT_EQ(s.CountsShown(), 1);

    // One call clears the example and the count too; neither setter has to be called again.
    s.bubble->ShowPizzaBubble(false);
    EXPECT_FALSE(s.bubble->_bubble->enabled());
    EXPECT_EQ(s.ExamplesShown(), 0);
    EXPECT_EQ(s.CountsShown(), 0);
}

TEST(SpeechBubble, TextBubblesShowTheirTextAndHideWithTheirLabel) {
    BubbleScene s;
    struct Case {
        // Both methods have the same signature, so one loop covers them, each with its own label
        // and graphic.
        void (SpeechBubble::*show)(bool, TEXTS);
        MultiLanguageText* label;
        Engine::SpriteRenderer* graphic;
        TEXTS text;
    };
    const Case cases[] = {
        {&SpeechBubble::ShowBigBubbleText, s.bubble->_bigText, s.bubble->_textBubble, TEXTS::INTRO_MESSAGE_1},
        {&SpeechBubble::ShowSmallBubbleText, s.bubble->_smallText, s.bubble->_bubble, TEXTS::NICE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.text));
        (s.bubble->*c.show)(true, c.text);
        EXPECT_EQ(c.label->content(), c.text);
        EXPECT_TRUE(c.label->gameObject().activeSelf());
        EXPECT_TRUE(c.graphic->enabled());

        (s.bubble->*c.show)(false, TEXTS::NONE);
        // NONE was passed with the hide, so the text argument counts only when showing.
        EXPECT_EQ(c.label->content(), c.text) << "a hide leaves the text alone";
        EXPECT_FALSE(c.label->gameObject().activeSelf());
        EXPECT_FALSE(c.graphic->enabled());
    }
}

TEST(SpeechBubble, MissingReferencesDoNothing) {
    Engine::Scene scene;
    auto& bubble = scene.CreateObject("Bubble").AddComponent<SpeechBubble>();
    // Null entries, unlike empty lists, make the setters meet a missing picture: count 2 selects
    // index 0, which is null here. The graphics and labels are left unset as well. Nothing is
    // expected at the end; the test passes if no call crashes.
    bubble._count = {nullptr};
    bubble._examples = {nullptr};
    bubble.ShowBigBubbleText(true, TEXTS::GET_READY);
    bubble.ShowSmallBubbleText(false, TEXTS::NONE);
    bubble.ShowPizzaBubble(false);
    bubble.SetExample(PartList::TWO_HALVES);
    bubble.SetCount(2);
}

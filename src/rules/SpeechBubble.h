// Brascotto::SpeechBubble: the chef's speech bubble.
//
// Three faces: the big bubble with a get-ready message, the small bubble with
// a short remark, and the pizza bubble with a picture of the asked-for cut and
// the count of pizzas still wanted. The small bubble and the pizza bubble
// share one bubble graphic (_bubble), so hiding one after showing the other
// hides both: the caller hides the small text before it shows the pizza
// bubble. It keeps no state besides what is shown; every reference may be
// missing, and then that part of a call does nothing.
#pragma once

#include <vector>

#include "localization/Texts.h"
#include "pizza/PartList.h"
#include "platform/Component.h"

namespace Engine {
class SpriteRenderer;
}
namespace Kestravel::Language {
class MultiLanguageText;
}

namespace Brascotto {

class CutExample;

class SpeechBubble : public Engine::Component {
public:
    using TEXTS = Kestravel::Language::Texts::TEXTS;

    // scene
    // one picture of each cut, each marked with its configuration
    std::vector<CutExample*> _examples;
    // the count pictures; entry i stands for the count i + 2
    std::vector<Engine::SpriteRenderer*> _count;
    // the small bubble, shared by the small text and the pizza bubble
    Engine::SpriteRenderer* _bubble = nullptr;
    // the big bubble
    Engine::SpriteRenderer* _textBubble = nullptr;
    Kestravel::Language::MultiLanguageText* _bigText = nullptr;
    Kestravel::Language::MultiLanguageText* _smallText = nullptr;

    // operations
    // Shows the big bubble with txt, or hides it (txt is then ignored; callers pass NONE).
    void ShowBigBubbleText(bool show, TEXTS txt);
    // The same for the small bubble.
    void ShowSmallBubbleText(bool show, TEXTS txt);
    // Shows or hides the pizza bubble; hiding also hides every example and
    // count picture, showing shows neither (SetExample and SetCount follow).
    void ShowPizzaBubble(bool show);
    // Shows the picture of config and hides the others.
    void SetExample(PartList::CONFIGURATION config);
    // Shows the count picture for count and hides the others; a count without a picture (0, 1, ...) shows none.
    void SetCount(int count);
};

}  // namespace Brascotto

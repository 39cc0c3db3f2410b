/*
 * Switches the bubble's graphics, labels and pictures on and off through two helpers that accept
 * null. Each call sets visibility outright without reading what was shown before, so on a shared
 * graphic the last call wins.
 */
#include "rules/SpeechBubble.h"

#include "localization/MultiLanguageText.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "rules/CutExample.h"

namespace Brascotto {

namespace {

void Enable(Engine::SpriteRenderer* renderer, bool on) {
    if (renderer) renderer->SetEnabled(on);
}

// shows or hides a bubble with its label
void ShowText(Kestravel::Language::MultiLanguageText* label, Engine::SpriteRenderer* bubble, bool show,
              SpeechBubble::TEXTS txt) {
    // Hiding leaves the label's old text in place; the next show replaces it.
    if (show && label) label->SetText(txt);
    Enable(bubble, show);
    if (label) label->gameObject().SetActive(show);
}

}  // namespace

void SpeechBubble::ShowBigBubbleText(bool show, TEXTS txt) { ShowText(_bigText, _textBubble, show, txt); }

void SpeechBubble::ShowSmallBubbleText(bool show, TEXTS txt) { ShowText(_smallText, _bubble, show, txt); }

void SpeechBubble::ShowPizzaBubble(bool show) {
    if (!show) {
        for (CutExample* example : _examples)
            if (example) example->gameObject().SetActive(false);
        for (Engine::SpriteRenderer* count : _count) Enable(count, false);
    }
    // Goes off on show and hide alike, so a big message has to be shown after this call.
    Enable(_textBubble, false);
    Enable(_bubble, show);
}

void SpeechBubble::SetExample(PartList::CONFIGURATION config) {
    for (CutExample* example : _examples)
        if (example) example->gameObject().SetActive(example->Config == config);
}

void SpeechBubble::SetCount(int count) {
    // With three pictures, a count of 4 shows entry 2 and hides entries 0 and 1.
    for (std::size_t i = 0; i < _count.size(); ++i) Enable(_count[i], count == static_cast<int>(i) + 2);
}

}  // namespace Brascotto

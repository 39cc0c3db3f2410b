/*
 * Copies the text's words, font, sizes, layout and visibility to the shadow each step, but not its
 * colour, which stays the shadow's own.
 */
#include "scene/playing/TextShadow.h"

#include "platform/GameObject.h"
#include "platform/TextMesh.h"

namespace Brascotto {

void TextShadow::Start() { Follow(); }

void TextShadow::Update() { Follow(); }

void TextShadow::Follow() {
    if (!_text || !_shadow) return;
    Engine::TextMesh& s = *_shadow;
    const Engine::TextMesh& t = *_text;
    if (s.text() != t.text()) s.SetText(t.text());
    s.font = t.font;
    s.characterSize = t.characterSize;
    s.lineSpacing = t.lineSpacing;
    s.anchor = t.anchor;
    s.alignment = t.alignment;
    // An inactive parent hides the text without disabling its mesh, so both are asked.
    const bool shown = t.enabled() && t.gameObject().activeInHierarchy();
    if (s.enabled() != shown) s.SetEnabled(shown);
}

}  // namespace Brascotto

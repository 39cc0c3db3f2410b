// Kestravel::Language::MultiLanguageText: a label that shows one text id in the current language.
//
// It fills every one of its text meshes (typically a text and its shadow)
// with the id's text, font, character size and line spacing, between a fixed
// prefix and suffix, at its start, on SetText/Refresh and whenever the
// language changes (inside the language setter, visible or not). It keeps no
// rendered state: every re-render reads the tables again.
//
// The engine draws a text mesh's glyphs straight from the mesh's own font (the
// mesh is its own renderer, and its material only tints), so switching the
// font is the whole switch: there is no separate font material to hand to a
// renderer, and no renderer list to find.
#pragma once

#include <string>
#include <vector>

#include "localization/Texts.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TextMesh.h"

namespace Kestravel::Language {

class MultiLanguageText : public Engine::Component {
public:
    // scene
    // the id shown; NONE shows empty text
    Texts::TEXTS _content = Texts::TEXTS::NONE;
    // all show the same text; a null entry is passed over
    std::vector<Engine::TextMesh*> _text;
    // joined to the text with nothing between
    std::string PreFix;
    std::string PostFix;

    // operations
    // shows another id at once
    void SetText(Texts::TEXTS text);
    // re-renders the current id
    void Refresh();

    // queries
    Texts::TEXTS content() const { return _content; }

protected:
    // lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    // the re-render step, also the language-change handler
    void SetText();

    // subscription to Texts::OnLanguageChanged; 0 while not subscribed
    Engine::ListenerId _languageListener = 0;
    // PreFix + text + PostFix; keeps its capacity, so re-rendering a text no
    // longer than any before allocates nothing
    std::string _composed;
};

}  // namespace Kestravel::Language

#include "localization/MultiLanguageText.h"

namespace Kestravel::Language {

void MultiLanguageText::Start() {
    if (_languageListener == 0) _languageListener = Texts::OnLanguageChanged.Add([this] { SetText(); });
    SetText();
}

void MultiLanguageText::OnDestroy() {
    if (_languageListener != 0) Texts::OnLanguageChanged.Remove(_languageListener);
    _languageListener = 0;
}

void MultiLanguageText::SetText(Texts::TEXTS text) {
    _content = text;
    SetText();
}

void MultiLanguageText::Refresh() { SetText(); }

void MultiLanguageText::SetText() {
    if (_content == Texts::TEXTS::NONE || _text.empty()) {
        for (Engine::TextMesh* mesh : _text)
            if (mesh) mesh->SetText(std::string());
        return;
    }

    // The answer Texts::GetTxt gives, read field by field so the string is
    // not copied. Without a font for the id and language, every mesh takes
    // the first mesh's font.
    const Engine::FontPtr defaultFont = _text.front() ? _text.front()->font : nullptr;
    const Engine::FontPtr font = Texts::GetFont(_content, defaultFont);
    const float spacing = Texts::GetFontSpacing(_content);
    const float size = Texts::GetSize(_content);
    _composed.assign(PreFix);
    _composed.append(Texts::Get(_content));
    _composed.append(PostFix);

    for (Engine::TextMesh* mesh : _text) {
        if (!mesh) continue;
        mesh->font = font;
        mesh->characterSize = size;
        mesh->lineSpacing = spacing;
        mesh->SetText(_composed);
    }
}

}  // namespace Kestravel::Language

/*
 * Splits each release into an immediate effect or a flag that a later step announces. Sound and
 * the language switch act inside OnButtonUp, while MenuShowingUpdate raises the back and language
 * events. Show sets up individual buttons at once, then leaves the menu's own visibility to
 * MenuBase's request.
 */
#include "menus/LanguageMenu.h"

#include "localization/Texts.h"
#include "menus/Touch.h"
#include "platform/GameObject.h"

namespace Brascotto {

using Kestravel::Language::Texts;

void LanguageMenu::Show(bool show, VIEW view) {
    if (_backButton) _backButton->SetActive(view == VIEW::DEFAULT);
    if (show) {
        // before the texts are loaded no language is known to be offered: the buttons stay as they are
        if (const auto& supported = Texts::SupportedLanguages()) {
            for (Kestravel::UI::Touch* button : _buttons) {
                if (!button || button->ID < ENGLISH || button->ID > PORTUGUESE) continue;
                // Entries count from 0 and IDs from 1, so FRENCH, ID 4, reads entry 3.
                button->gameObject().SetActive((*supported)[static_cast<std::size_t>(button->ID - 1)]);
            }
        }
    }
    MenuBase::Show(show);
}

void LanguageMenu::OnButtonUp(int id) {
    MenuBase::OnButtonUp(id);
    if (id == BACK) {
        _back = true;
    } else if (id >= ENGLISH && id <= PORTUGUESE) {
        Texts::SetCurrentLanguage(static_cast<Texts::LANGUAGE>(id - 1));
        _languageSelected = true;
    } else if (id == SOUND_TOGGLE) {
        OnSoundToggle.Raise();
    }
}

bool LanguageMenu::MenuInitializingUpdate() {
    for (Kestravel::UI::Touch* button : _buttons)
        if (button && button->ID == BACK) _backButton = &button->gameObject();
    return true;
}

void LanguageMenu::MenuShowingUpdate() {
    // One event per step: with both flags set, back goes first and the language event waits.
    if (_back) {
        _back = false;
        OnBack.Raise();
    } else if (_languageSelected) {
        _languageSelected = false;
        OnLanguageSelected.Raise();
    }
}

}  // namespace Brascotto

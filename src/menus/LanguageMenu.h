// Brascotto::LanguageMenu: the choice of language, with a sound button and,
// except at first start, a back button.
//
// Its buttons carry their own numbers (LanguageMenu::BUTTONS, a language
// button's ID is its language number plus one) and are not routed by the
// menu manager: the menu talks to it through OnSoundToggle, OnBack and
// OnLanguageSelected. Choosing a language switches it at once; the
// announcement follows in the next showing step.
#pragma once

#include "menus/MenuBase.h"
#include "platform/Event.h"

namespace Brascotto {

class LanguageMenu : public Kestravel::UI::Menu::MenuBase {
public:
    enum BUTTONS : int {
        SOUND_TOGGLE = -1,
        BACK = 0,
        ENGLISH = 1,
        RUSSIAN = 2,
        SPANISH = 3,
        FRENCH = 4,
        GERMAN = 5,
        DUTCH = 6,
        ITALIAN = 7,
        CHINESE = 8,
        PORTUGUESE = 9,
    };
    enum class VIEW : int { DEFAULT = 0, NO_BACK_BUTTON = 1 };

private:
    // set by a button release, acted on (and cleared) by the next showing step
    bool _back = false;
    bool _languageSelected = false;

public:
    // events
    // raised at once, from the sound button's release
    Engine::Event<> OnSoundToggle;
    Engine::Event<> OnBack;
    Engine::Event<> OnLanguageSelected;

private:
    // the object of the last button whose ID is BACK, found while initialising; may be null
    Engine::GameObject* _backButton = nullptr;

public:
    // requests
    // Shows or hides the menu; the view decides whether the back button is
    // there, on hiding too. Showing also shows exactly the language buttons
    // of the languages the texts offer.
    void Show(bool show, VIEW view);
    using MenuBase::Show;

    // queries
    const Engine::GameObject* backButton() const { return _backButton; }

protected:
    void OnButtonUp(int id) override;
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;
};

}  // namespace Brascotto

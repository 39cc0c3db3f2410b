/*
 * Runs a menu as a small state machine that takes at most one transition per Update. Show only
 * leaves a flag, and Update acts on it in the state that looks at it, so a menu with Go and
 * Show(true) already requested needs at least three steps to appear: into INITIALIZING, into
 * HIDDEN, into SHOWING. The end of initialisation hooks the buttons to the virtual handlers, which
 * raise the menu's events, and OnDestroy undoes those hooks.
 */
#include "menus/MenuBase.h"

#include "menus/Touch.h"
#include "platform/GameObject.h"
#include "screen/AlignToCamera.h"

namespace Kestravel::UI::Menu {

void MenuBase::Show(bool show) {
    if (show)
        _show = true;
    else
        _hide = true;
}

void MenuBase::ShowButtons(bool show) {
    for (Touch* button : _buttons)
        if (button) button->gameObject().SetActive(show);
}

void MenuBase::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _go = false;
                _state = STATE::INITIALIZING;
            }
            break;
        case STATE::INITIALIZING:
            if (MenuInitializingUpdate()) {
                InitButtons();
                // Raised while _state is still INITIALIZING, so a listener that asks IsReady gets
                // false.
                OnReady.Raise();
                SetUIActive(false);
                _state = STATE::HIDDEN;
            }
            break;
        case STATE::SHOWING:
            if (_hide) {
                ResetEvents();
                MenuShow(false);
                SetUIActive(false);
                _state = STATE::HIDDEN;
            } else {
                MenuShowingUpdate();
            }
            break;
        case STATE::HIDDEN:
            if (_show) {
                // A Show(false) made while hidden is still pending here; left set, it would close
                // the menu one step after it opened.
                ResetEvents();
                MenuShow(true);
                SetUIActive(true);
                _state = STATE::SHOWING;
            }
            break;
    }
}

void MenuBase::OnDestroy() {
    // The listeners capture this menu, so they have to go before it does; the subscribed buttons
    // must still exist here.
    for (const Subscription& s : _subscriptions) {
        s.button->OnUp.Remove(s.up);
        s.button->OnDown.Remove(s.down);
    }
    _subscriptions.clear();
}

void MenuBase::OnButtonUp(int id) {
    _lastPressedButtonID = id;
    OnMenuButtonUp.Raise(id);
}

void MenuBase::OnButtonDown(int id) { OnMenuButtonDown.Raise(id); }

void MenuBase::ResetEvents() {
    _go = false;
    _show = false;
    _hide = false;
}

void MenuBase::InitButtons() {
    _subscriptions.reserve(_buttons.size());
    for (Touch* button : _buttons) {
        if (!button) continue;
        // through the virtual handlers, so a subclass that overrides them gets the presses
        const Engine::ListenerId up = button->OnUp.Add([this](int id) { OnButtonUp(id); });
        const Engine::ListenerId down = button->OnDown.Add([this](int id) { OnButtonDown(id); });
        _subscriptions.push_back({button, up, down});
        if (AlignCamera)
            if (auto* align = button->gameObject().GetComponent<Kestravel::UI::AlignToCamera>())
                align->AlignCamera = AlignCamera;
    }
}

void MenuBase::SetUIActive(bool active) {
    if (_ui) _ui->SetActive(active);
}

}  // namespace Kestravel::UI::Menu

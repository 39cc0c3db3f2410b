// Kestravel::UI::Menu::MenuBase: the base of every menu.
//
// A menu owns its buttons and one UI object holding its visuals, and runs
// LIMBO -> INITIALIZING -> HIDDEN <-> SHOWING. Go and Show only set request
// flags that the next per-frame step acts on, in the state that accepts
// them; a request the current state does not look at waits, and every
// transition clears all requests. So a Show made before the menu has
// initialised takes effect in the first step after it is ready.
//
// Once initialised the menu listens to its buttons and passes their
// releases and presses on as OnMenuButtonUp and OnMenuButtonDown.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Kestravel::UI {
class Touch;
}

namespace Kestravel::UI::Menu {

class MenuBase : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, INITIALIZING = 1, SHOWING = 2, HIDDEN = 3 };

    // scene: the menu's buttons; may be empty, entries may be null
    std::vector<Touch*> _buttons;
    // scene: active exactly while the menu shows (once initialised); may be null
    Engine::GameObject* _ui = nullptr;

protected:
    STATE _state = STATE::LIMBO;
    // requests
    bool _go = false;
    bool _show = false;
    bool _hide = false;

public:
    // scene: handed to the buttons' screen alignment; may be null
    Engine::Camera* AlignCamera = nullptr;

    // events
    // once, when initialisation is done
    Engine::Event<> OnReady;
    // a button of this menu, by its ID
    Engine::Event<int> OnMenuButtonUp;
    Engine::Event<int> OnMenuButtonDown;

protected:
    // the ID of the button released last on this menu; -1 until one is
    int _lastPressedButtonID = -1;

public:
    // requests
    void Go() { _go = true; }
    // show (true) or hide (false) in the next step that can
    virtual void Show(bool show);

    // operations
    // every button's object active or inactive at once
    void ShowButtons(bool show);

    // queries
    bool IsReady() const { return _state == STATE::SHOWING || _state == STATE::HIDDEN; }
    STATE state() const { return _state; }
    int lastPressedButtonID() const { return _lastPressedButtonID; }

protected:
    // lifecycle
    void Update() override;
    // stops listening to the buttons
    void OnDestroy() override;

    // for subclasses
    virtual void OnButtonUp(int id);
    virtual void OnButtonDown(int id);
    virtual void ResetEvents();
    // the menu starts showing (true) or hiding (false)
    virtual void MenuShow(bool show) { (void)show; }
    // each frame while initialising; true when done
    virtual bool MenuInitializingUpdate() = 0;
    // each frame while showing
    virtual void MenuShowingUpdate() = 0;

private:
    // steps
    void InitButtons();
    void SetUIActive(bool active);

    // one entry per button subscribed to, in _buttons order
    struct Subscription {
        Touch* button;
        Engine::ListenerId up;
        Engine::ListenerId down;
    };
    // filled once when initialising; emptied on destroy
    std::vector<Subscription> _subscriptions;
};

}  // namespace Kestravel::UI::Menu

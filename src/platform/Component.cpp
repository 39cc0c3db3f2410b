/*
 * Passes a component's enabling and loops on to the scene of its object, and stores its message
 * handlers locally. transform() and StartLoop need the component to be attached to an object
 * already.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Engine {

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // _enabled is stored first so that the scene sees the new value.
    if (_gameObject) _gameObject->scene().RefreshActivation(*_gameObject);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
    _messages.emplace_back(std::move(name), std::move(handler));
}

void Component::StartLoop(std::function<bool()> fn) { _gameObject->scene().AddLoop(*this, std::move(fn)); }

}  // namespace Engine

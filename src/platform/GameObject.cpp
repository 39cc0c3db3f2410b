/*
 * Keeps an object's layer, active flag and component list, and has the scene re-evaluate
 * activation when the flag or the components change. Activity is not stored for the hierarchy but
 * worked out by walking up the parents. Messages go straight to the handlers held by the
 * components.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) return;
    _layer = layer;
    _transform.LayerChanged();
    Transform::Touch();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform.children()) child->gameObject().SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return !_destroyed;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform::Touch();
    HierarchyChanged();
}

void GameObject::HierarchyChanged() {
    if (!_destroyed) _scene.RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    // Taken before the move empties the pointer; the component itself stays at the same address.
    Component& c = *component;
    _components.push_back(std::move(component));
    _scene.Register(c);
    _scene.RefreshActivation(*this);
}

// Sizes are read afresh on each step, so a component added by a handler also gets this message.
void GameObject::SendMessage(std::string_view name) {
    // by index: a handler may add components to this object
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        for (size_t m = 0; m < c->_messages.size(); ++m)
            if (c->_messages[m].first == name) c->_messages[m].second();
    }
}

}  // namespace Engine

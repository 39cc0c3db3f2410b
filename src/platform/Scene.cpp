#include "platform/Scene.h"

#include <algorithm>

#include "platform/Physics.h"
#include "platform/Stash.h"
#include "platform/Time.h"

namespace Engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() : _physics(std::make_unique<PhysicsWorld>()) {
    g_current = this;
    Time::Reset();
}

Scene::~Scene() {
    // OnDestroy for everything still alive, children before nothing in particular:
    // creation order, as for every other step
    for (Component* c : _components) {
        if (!c || c->_destroyed) continue;
        c->_destroyed = true;
        if (c->_awoken) c->OnDestroy();
    }
    _loops.clear();
    _newLoops.clear();
    _components.clear();
    _starting.entries.clear();
    _fixed.entries.clear();
    _updating.entries.clear();
    _objects.clear();
    _physics.reset();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

void Scene::Park(Stash& stash) { stash.Keep(g_current, static_cast<Scene*>(nullptr)); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *_objects.back();
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent, const Vector3& localPosition) {
    GameObject& go = CreateObject(std::move(name), parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (!o->_destroyed && !o->transform().parent() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::Register(Component& component) {
    component._order = _nextOrder++;
    _components.push_back(&component);
}

void Scene::AddStepping(Component& c) {
    if (!c._started) Insert(_starting, c, Component::StepsStart);
    if (c._steps & Component::StepsFixed) Insert(_fixed, c, Component::StepsFixed);
    if (c._steps & Component::StepsUpdate) Insert(_updating, c, Component::StepsUpdate);
}

void Scene::Insert(StepList& list, Component& c, std::uint8_t bit) {
    if (c._listed & bit) return;
    c._listed |= bit;
    auto& e = list.entries;
    const auto at = std::lower_bound(e.begin(), e.end(), c._order,
                                     [](const Component* x, std::uint64_t order) { return x->_order < order; });
    const auto index = static_cast<std::size_t>(at - e.begin());
    e.insert(at, &c);
    if (index <= list.cursor) ++list.cursor;
}

void Scene::BeginBuild() { ++_buildDepth; }

void Scene::EndBuild() {
    if (_buildDepth == 0) return;
    if (--_buildDepth > 0) return;
    // Each pending root is refreshed whole; a refresh is idempotent, so a root
    // listed twice or lying below another costs only time.
    for (size_t i = 0; i < _pendingActivation.size(); ++i) {
        GameObject* go = _pendingActivation[i];
        if (!go->_destroyed) RefreshActivation(*go);
    }
    _pendingActivation.clear();
}

GameObject& Scene::Instantiate(const std::function<GameObject&(Scene&, Transform*)>& builder, Transform* parent) {
    BeginBuild();
    GameObject& made = builder(*this, parent);
    EndBuild();
    return made;
}

void Scene::RegisterTemplate(std::string name, Template builder) {
    for (auto& t : _templates)
        if (t.first == name) {
            t.second = std::move(builder);
            return;
        }
    _templates.emplace_back(std::move(name), std::move(builder));
}

GameObject* Scene::InstantiateTemplate(std::string_view name, Transform* parent) {
    for (auto& t : _templates)
        if (t.first == name) return &Instantiate(t.second, parent);
    return nullptr;
}

void Scene::RefreshActivation(GameObject& root) {
    if (_buildDepth > 0) {
        _pendingActivation.push_back(&root);
        return;
    }
    const Transform* parent = root.transform().parent();
    RefreshSubtree(root, parent ? parent->gameObject().activeInHierarchy() : true);
}

void Scene::RefreshSubtree(GameObject& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf && !object._destroyed;
    // by index: OnEnable may add components
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (!c._destroyed) SetLive(c, active && c._enabled);
    }
    // by index: OnEnable may re-parent children
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) RefreshSubtree(children[i]->gameObject(), active);
}

void Scene::SetLive(Component& c, bool live) {
    if (c._live == live) return;
    c._live = live;
    if (live) {
        AddStepping(c);
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        // Awake may have switched the object off again
        if (c._live) c.OnEnable();
    } else {
        c.OnDisable();
    }
}

// A loop's function may start another loop while it runs, so new loops wait in
// their own list and never move the one running.
void Scene::AddLoop(Component& owner, std::function<bool()> fn) { _newLoops.push_back({&owner, std::move(fn), false}); }

void Scene::Destroy(GameObject& object) {
    if (object._destroyed) return;
    object.transform().DetachFromParent();
    DestroySubtree(object);
    _anyDestroyed = true;
    Transform::Touch();
}

void Scene::DestroySubtree(GameObject& object) {
    object._destroyed = true;
    for (auto& c : object._components) {
        if (c->_destroyed) continue;
        if (c->_live) {
            c->_live = false;
            c->OnDisable();
        }
        c->_destroyed = true;
        if (c->_awoken) c->OnDestroy();
    }
    for (Transform* child : object.transform().children()) DestroySubtree(child->gameObject());
}

void Scene::RemoveDestroyed() {
    if (!_anyDestroyed) return;
    _anyDestroyed = false;
    std::erase_if(_loops, [](const Loop& l) { return l.done || l.owner->_destroyed; });
    std::erase_if(_newLoops, [](const Loop& l) { return l.owner->_destroyed; });
    std::erase_if(_components, [](Component* c) { return c->_destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
}

void Scene::Step(float unscaledDelta) {
    if (_stepHook) _stepHook(unscaledDelta);
    Time::BeginFrame(unscaledDelta);

    // start: components that became live during the last frame start now; one
    // that becomes live during this phase starts here too (the list grows)
    for (_starting.cursor = 0; _starting.cursor < _starting.entries.size(); ++_starting.cursor) {
        Component* c = _starting.entries[_starting.cursor];
        if (c->_live && !c->_started && !c->_destroyed) {
            c->_started = true;
            c->Start();
        }
    }

    // physics
    // A double accumulator with a hair of tolerance, so that 60 frames of 1/60 s
    // make exactly fifty 0.02 s steps instead of losing one to rounding.
    double& accumulator = Time::Accumulator();
    accumulator += Time::Delta();
    const double fixedStep = Time::LiveFixedStep();
    while (accumulator >= fixedStep - 1e-6) {
        // components created during this phase wait for the next frame's start
        const std::uint64_t created = _nextOrder;
        for (_fixed.cursor = 0; _fixed.cursor < _fixed.entries.size(); ++_fixed.cursor) {
            Component* c = _fixed.entries[_fixed.cursor];
            if (c->_order >= created) break;
            if (c->_live && c->_started && !c->_destroyed) c->FixedUpdate();
        }
        _physics->Integrate(static_cast<float>(fixedStep));
        accumulator -= fixedStep;
    }
    _physics->SetInterpolation(static_cast<float>(accumulator / fixedStep));

    // per-frame steps; components created during this phase wait for the next frame's start
    const std::uint64_t created = _nextOrder;
    for (_updating.cursor = 0; _updating.cursor < _updating.entries.size(); ++_updating.cursor) {
        Component* c = _updating.entries[_updating.cursor];
        if (c->_order >= created) break;
        if (c->_live && c->_started && !c->_destroyed) c->Update();
    }

    // per-frame loops; loops started during this phase run from the next frame
    for (auto& l : _newLoops) _loops.push_back(std::move(l));
    _newLoops.clear();
    bool loopEnded = false;
    for (Loop& l : _loops) {
        if (l.done || l.owner->_destroyed || !l.owner->gameObject().activeInHierarchy()) continue;
        if (!l.fn()) {
            l.done = true;
            loopEnded = true;
        }
    }
    if (loopEnded) _anyDestroyed = true;

    // before RemoveDestroyed frees them: drop every entry no longer live
    for (StepList* list : {&_starting, &_fixed, &_updating}) {
        const std::uint8_t bit = list->bit;
        const bool starting = bit == Component::StepsStart;
        std::erase_if(list->entries, [bit, starting](Component* c) {
            const bool needed = starting ? !c->_started : (c->_steps & bit) != 0;
            if (c->_live && !c->_destroyed && needed) return false;
            c->_listed &= static_cast<std::uint8_t>(~bit);
            return true;
        });
    }
    RemoveDestroyed();
}

}  // namespace Engine

// The scene: owner of every object and the frame loop that steps them.
//
// One frame (Step), in this order:
//   1. input was gathered by the backend before Step is called
//   2. clocks (Time::BeginFrame)
//   3. start steps of live components that have not started
//   4. physics: accumulator += delta; while accumulator >= fixed step:
//      every FixedUpdate, then one integration of the fixed step; then
//      accumulator / fixed step is how far drawing interpolates the bodies
//   5. per-frame steps, then per-frame loops
//   6. rendering is the window backend's, after Step returns
// Objects destroyed during a frame are removed at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GameObject.h"

namespace Engine {

class PhysicsWorld;
class Stash;

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // the scene being played; null when there is none
    static Scene* Current();
    // keeps which scene is current aside (Engine::Stash), leaving none
    static void Park(Stash& stash);

    // objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // the same, placed at a position in its parent's space
    GameObject& CreateObject(std::string name, Transform* parent, const Vector3& localPosition);
    // Destroys the object and everything below it: OnDisable, OnDestroy, then
    // removal at the end of the frame.
    void Destroy(GameObject& object);
    // first root object with this name, or null
    GameObject* Find(std::string_view name) const;
    std::size_t ObjectCount() const { return _objects.size(); }

    // Activation callbacks (Awake, OnEnable) raised while a build is open are
    // held back until the outermost build closes, then run in creation order.
    void BeginBuild();
    void EndBuild();
    bool building() const { return _buildDepth > 0; }
    // runs builder inside a build and returns what it made
    GameObject& Instantiate(const std::function<GameObject&(Scene&, Transform*)>& builder, Transform* parent = nullptr);

    // templates by name (prefabs): builder functions registered once
    using Template = std::function<GameObject&(Scene&, Transform*)>;
    void RegisterTemplate(std::string name, Template builder);
    // null when no template has that name
    GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr);

    // the frame loop; see the banner above
    void Step(float unscaledDelta);
    // Runs first in every Step, before the clocks, with the frame's real time,
    // which it may change: the input of the frame is in place by then, so a
    // recorder reads the frame here, and a replay puts the recorded one in its
    // place. Empty for none.
    using StepHook = std::function<void(float& unscaledDelta)>;
    void SetStepHook(StepHook hook) { _stepHook = std::move(hook); }

    PhysicsWorld& physics() { return *_physics; }

    // called by GameObject and Component
    void Register(Component& component);
    void RefreshActivation(GameObject& root);
    void AddLoop(Component& owner, std::function<bool()> fn);

private:
    void RefreshSubtree(GameObject& object, bool parentActive);
    void SetLive(Component& c, bool live);
    // puts a component that just became live into the step lists it needs
    void AddStepping(Component& c);
    struct StepList;
    void Insert(StepList& list, Component& c, std::uint8_t bit);
    void DestroySubtree(GameObject& object);
    void RemoveDestroyed();

    std::vector<std::unique_ptr<GameObject>> _objects;
    // every component in creation order; null once destroyed (compacted at frame end)
    std::vector<Component*> _components;
    // The components that may take one kind of step, in creation order: every
    // live one that needs it, plus some that stopped being live or needing it
    // since the last frame end (dropped there), so switching an object off or
    // on mid-frame moves no other entry.
    struct StepList {
        std::vector<Component*> entries;
        // index of the entry being stepped; an insertion at or before it moves
        // it along, so no entry is stepped twice or skipped (outside the
        // list's phase it means nothing: each phase starts it from zero)
        std::size_t cursor = 0;
        // the Component::Steps bit of this list
        std::uint8_t bit = 0;
    };
    // live components not started yet, and those with a FixedUpdate or an Update
    StepList _starting{{}, 0, Component::StepsStart};
    StepList _fixed{{}, 0, Component::StepsFixed};
    StepList _updating{{}, 0, Component::StepsUpdate};
    // _order of the next component registered
    std::uint64_t _nextOrder = 0;
    struct Loop {
        Component* owner;
        std::function<bool()> fn;
        bool done;
    };
    std::vector<Loop> _loops;
    // loops started since the loop phase last began; joined at its start
    std::vector<Loop> _newLoops;
    std::vector<std::pair<std::string, Template>> _templates;
    int _buildDepth = 0;
    // roots whose activation was asked for during a build
    std::vector<GameObject*> _pendingActivation;
    bool _anyDestroyed = false;
    std::unique_ptr<PhysicsWorld> _physics;
    StepHook _stepHook;
};

}  // namespace Engine

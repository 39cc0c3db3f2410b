// The base of every behaviour placed on an object.
//
// Lifecycle, each step called only while the component is enabled and its
// object is active in the hierarchy:
//   Awake      once, the first time it becomes live
//   OnEnable   each time it becomes live;  OnDisable each time it stops being live
//   Start      once, before its first per-frame step (in the frame's start phase)
//   Update     every frame;  FixedUpdate every physics step
//   OnDestroy  once, when its object is destroyed (if it ever woke)
// Components step in the order they were created. Activation inside a scene
// build (see Scene::BeginBuild) is deferred until the build ends, so a
// builder can set fields before Awake sees them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Scene;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // enabled and its object active in the hierarchy
    bool isActiveAndEnabled() const { return _live; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    // lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // These two do nothing but tell the scene so, which then stops calling
    // them: an override never calls them.
    virtual void Update() { _steps &= ~StepsUpdate; }
    virtual void FixedUpdate() { _steps &= ~StepsFixed; }
    virtual void OnDestroy() {}

    // Runs handler when the message is sent to this component's object.
    void OnMessage(std::string name, std::function<void()> handler);
    // Starts a per-frame loop: fn runs every frame after all per-frame steps,
    // while this object is active in the hierarchy, until it is destroyed.
    // Returning false from fn ends the loop.
    void StartLoop(std::function<bool()> fn);

private:
    friend class Scene;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    // Awake has run
    bool _awoken = false;
    // enabled and in an active hierarchy, as last told by OnEnable/OnDisable
    bool _live = false;
    bool _started = false;
    bool _destroyed = false;
    // the scene's step lists this is in, and the per-frame steps it may have
    // (cleared when the base's empty step runs): StepsStart, StepsFixed, StepsUpdate bits
    static constexpr std::uint8_t StepsStart = 1, StepsFixed = 2, StepsUpdate = 4;
    std::uint8_t _listed = 0;
    std::uint8_t _steps = StepsFixed | StepsUpdate;
    // the scene's creation count when this was registered: the step order
    std::uint64_t _order = 0;
    std::vector<std::pair<std::string, std::function<void()>>> _messages;
};

}  // namespace Engine

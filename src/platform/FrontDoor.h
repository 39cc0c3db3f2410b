// Engine::FrontDoor<T>: the single scene instance behind a component's static
// operations (SoundManager::PlaySound, ScoreManager::AddScore, ...).
//
// Policy: the first instance to register keeps the door until it releases it;
// a second instance that registers while the first still holds it is a scene
// mistake, reported once on the log and otherwise ignored. Releasing is only
// done by the holder, so destroying the ignored copy leaves the door as it was.
// The door holds a plain pointer: the holder must release it in its OnDestroy,
// which every scene teardown runs.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/Stash.h"

namespace Engine {

template <class T>
class FrontDoor {
public:
    // the registered instance; null while none is registered
    static T* Get() { return _instance; }

    static void Register(T* instance) {
        // once per kind of door, so a second scene run for a while can keep it aside (Engine::Stash)
        static const bool tracked =
            (FrontDoors::Track([](Stash& stash) { stash.Keep(_instance, static_cast<T*>(nullptr)); }), true);
        (void)tracked;
        if (_instance == nullptr) {
            _instance = instance;
        } else if (_instance != instance) {
            Log::Line(std::string("A second ") + typeid(T).name() + " was ignored: one is already registered");
        }
    }

    static void Release(const T* instance) {
        if (_instance == instance) _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
};

}  // namespace Engine

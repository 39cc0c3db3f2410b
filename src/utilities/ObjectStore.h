// Kestravel::ResourceManagement::ObjectStore<T>: loads the numbered packaged
// templates ResourcePath() + "001", "002", ... one per frame, keeping the
// component T of each in ObjectList, and stops at the first number missing.
//
// Numbers have at least three digits (1 is "001", 1234 is "1234"). The copies
// are made under an inactive child of the store, so, like packaged objects,
// their components hold their data but never wake or step. A template
// without a T is reported and skipped, its number still counted. A path that
// leaves the assets folder is refused and ends the series. Loads once: after
// IDLE a later Go does nothing.
#pragma once

#include <concepts>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "utilities/IObjectStore.h"

namespace Kestravel::ResourceManagement {

template <typename T>
requires std::derived_from<T, Engine::Component>
class ObjectStore : public Engine::Component, public IObjectStore {
public:
    enum class STATE : int { LIMBO = 0, LOADING = 1, IDLE = 2 };

    // the loaded components in load order; never null entries
    std::vector<T*> ObjectList;

private:
    STATE _state = STATE::LIMBO;
    // request
    bool _go = false;
    // the number of the next resource to load, from 1
    int _currentObject = 0;
    // inactive holder of the loaded copies; made on entering LOADING
    Engine::GameObject* _shelf = nullptr;

public:
    void Go() override { _go = true; }
    bool IsReady() const override { return _state == STATE::IDLE; }
    STATE state() const { return _state; }

protected:
    // the path prefix of this store's resources
    virtual std::string ResourcePath() const = 0;

    // a concrete store may add to the step; it calls this one
    void Update() override {
        switch (_state) {
            case STATE::LIMBO:
                if (_go) {
                    _go = false;
                    ChangeState(STATE::LOADING);
                }
                break;
            case STATE::LOADING:
                if (LoadNextObject()) ChangeState(STATE::IDLE);
                break;
            case STATE::IDLE:
                break;
        }
    }

private:
    void ChangeState(STATE state) {
        _state = state;
        switch (state) {
            case STATE::LIMBO:
                break;
            case STATE::LOADING:
                _currentObject = 1;
                if (!_shelf) {
                    _shelf = &gameObject().scene().CreateObject("Loaded " + ResourcePath(), &transform());
                    _shelf->SetActive(false);
                }
                break;
            case STATE::IDLE:
                break;
        }
    }

    // true when the series has ended
    bool LoadNextObject() {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", _currentObject);
        const std::string name = ResourcePath() + number;
        Engine::GameObject* copy = Engine::Resources::LoadTemplate(gameObject().scene(), name, &_shelf->transform());
        if (!copy) return true;
        if (T* component = copy->GetComponent<T>())
            ObjectList.push_back(component);
        else
            Engine::Log::Line("ObjectStore: " + name + " has no component of the store's type; skipped");
        ++_currentObject;
        return false;
    }
};

}  // namespace Kestravel::ResourceManagement

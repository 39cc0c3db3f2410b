/*
 * Polls the listed cameras once per step and turns any difference from their recorded values into
 * a single raise of the event. The first step that finds a non-empty list only records it;
 * comparing starts one step later. The records are parallel arrays indexed like the list, so a
 * camera moved to another slot is compared with that slot's record.
 */
#include "screen/AlignManager.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Stash.h"

namespace Kestravel::UI {

void AlignManager::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (InitCameraList()) ChangeState(STATE::READY);
            break;
        case STATE::READY:
            if (CheckForChange()) CameraChanged.Raise();
            break;
    }
}

bool AlignManager::InitCameraList() {
    if (CameraList.empty()) return false;
    _total = static_cast<int>(CameraList.size());
    _cameraWidthLastAlign.assign(_total, 0);
    _cameraHeightLastAlign.assign(_total, 0);
    _lastOrthoSize.assign(_total, 0);
    _lastAspect.assign(_total, 0);
    _lastFieldOfView.assign(_total, 0);
    // A slot that is null here keeps its zeros, so a camera put there later differs by any
    // non-zero value and counts as a change.
    for (int i = 0; i < _total; ++i) {
        const Engine::Camera* c = CameraList[i];
        if (!c) continue;
        _cameraWidthLastAlign[i] = c->pixelWidth();
        _cameraHeightLastAlign[i] = c->pixelHeight();
        _lastOrthoSize[i] = c->orthographicSize;
        _lastAspect[i] = c->aspect();
        _lastFieldOfView[i] = c->fieldOfView;
    }
    return true;
}

bool AlignManager::CheckForChange() {
    bool changed = false;
    // the list may have been shortened in the scene since it was recorded
    const int count = std::min(_total, static_cast<int>(CameraList.size()));
    for (int i = 0; i < count; ++i) {
        const Engine::Camera* c = CameraList[i];
        if (!c) continue;
        const int width = c->pixelWidth();
        const int height = c->pixelHeight();
        const float size = c->orthographicSize;
        const float aspect = c->aspect();
        const float fov = c->fieldOfView;
        if (width != _cameraWidthLastAlign[i] || height != _cameraHeightLastAlign[i] || size != _lastOrthoSize[i] ||
            aspect != _lastAspect[i] || fov != _lastFieldOfView[i]) {
            _cameraWidthLastAlign[i] = width;
            _cameraHeightLastAlign[i] = height;
            _lastOrthoSize[i] = size;
            _lastAspect[i] = aspect;
            _lastFieldOfView[i] = fov;
            // No early exit: every changed camera is re-recorded in this pass, since one left
            // stale would raise the event again next frame.
            changed = true;
        }
    }
    return changed;
}

void AlignManager::Park(Engine::Stash& stash) { stash.Keep(CameraChanged, Engine::Event<>{}); }
}  // namespace Kestravel::UI

// Kestravel::UI::AlignManager: watches a list of cameras and raises the shared
// CameraChanged event once in any frame in which at least one of them changed
// its pixel size, orthographic size, field of view or aspect ratio; every
// AlignToCamera aligns again in its next step.
//
// The field of view is watched as well as the orthographic size: a
// perspective camera whose field of view is locked to the aspect (FOVLocker)
// gets its new value in a step that may run after the aligners have used the
// old one, and only a second event puts them right.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Engine {
class Stash;
class Camera;
}  // namespace Engine

namespace Kestravel::UI {

class AlignManager : public Engine::Component {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum class STATE : int { LIMBO = 0, READY = 1 };

    // raised once per frame in which a watched camera changed; shared by all managers
    static inline Engine::Event<> CameraChanged;

    // scene: the cameras to watch; null entries are skipped
    std::vector<Engine::Camera*> CameraList;

private:
    // the number of cameras recorded; the arrays below have this many entries
    int _total = 0;
    // the values each camera had when last recorded; 0 for a null entry
    std::vector<int> _cameraWidthLastAlign;
    std::vector<int> _cameraHeightLastAlign;
    std::vector<float> _lastOrthoSize;
    // width over height
    std::vector<float> _lastAspect;
    std::vector<float> _lastFieldOfView;
    STATE _state = STATE::LIMBO;

public:
    // queries
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    // records every camera; false (nothing recorded) when the list is empty
    bool InitCameraList();
    // true when any camera differs from its record (exact comparison); re-records those that do
    bool CheckForChange();
    void ChangeState(STATE state) { _state = state; }
};

}  // namespace Kestravel::UI

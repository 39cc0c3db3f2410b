// Brascotto::ShowcaseCounter: the showcase's counters, stepped by an
// UpdateMaster rather than by the frame loop: one number goes up every frame,
// the other every whole second of level time.
//
// It registers with its master at its start and leaves it when destroyed;
// without a master nothing counts.
#pragma once

#include "platform/Component.h"
#include "utilities/IUpdateSlave.h"

namespace Kestravel::Core {
class UpdateMaster;
}
namespace Kestravel::UI {
class MeshNumber;
class SpriteNumber;
}  // namespace Kestravel::UI

namespace Brascotto {

class ShowcaseCounter : public Engine::Component, public Kestravel::Core::IUpdateSlave {
public:
    // scene
    // the master stepping this counter; may be null (then nothing counts)
    Kestravel::Core::UpdateMaster* _master = nullptr;
    // shows the frames stepped; may be null
    Kestravel::UI::SpriteNumber* _perFrame = nullptr;
    // shows the whole seconds stepped; may be null
    Kestravel::UI::MeshNumber* _perSecond = nullptr;

private:
    // slave steps since the start
    int _frames = 0;
    // level time summed over the slave steps
    float _seconds = 0;
    // whole seconds last shown; the mesh number is laid out only when it changes
    int _wholeSeconds = 0;
    // our slot in _master; -1 while not registered
    int _handle = -1;

public:
    // queries
    int frames() const { return _frames; }
    int wholeSeconds() const { return _wholeSeconds; }

    // IUpdateSlave
    void SlaveUpdate() override;
    void SlaveFixedUpdate() override {}

protected:
    // lifecycle
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Brascotto

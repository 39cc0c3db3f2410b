/*
 * Counts steps and sums delta time on each master call, pushing the step count at once but the
 * truncated seconds only when they change: 0.98 s plus 0.03 s moves the mesh number to 1.
 */
#include "tools/showcase/ShowcaseCounter.h"

#include "effects/MeshNumber.h"
#include "effects/SpriteNumber.h"
#include "platform/Time.h"
#include "utilities/UpdateMaster.h"

namespace Brascotto {

void ShowcaseCounter::Start() {
    if (_master) _handle = _master->Add(this);
}

void ShowcaseCounter::OnDestroy() {
    if (_master && _handle >= 0) _master->Delete(_handle);
    _handle = -1;
}

void ShowcaseCounter::SlaveUpdate() {
    ++_frames;
    if (_perFrame) _perFrame->SetNumber(_frames);
    _seconds += Engine::Time::Delta();
    const int whole = static_cast<int>(_seconds);
    if (whole == _wholeSeconds) return;
    _wholeSeconds = whole;
    if (_perSecond) _perSecond->SetNumber(whole);
}

}  // namespace Brascotto

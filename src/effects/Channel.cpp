/*
 * Computes a sine value from state that Restart resets; a Shift changed later waits for the next
 * Restart.
 */
#include "effects/Channel.h"

#include <cmath>

#include "platform/Math.h"

namespace Kestravel::Tools::Phaser {

void Channel::Restart() {
    _angle = 0;
    _shift = Shift * Engine::Math::Deg2Rad;
}

float Channel::GetPhase() const { return Offset + std::sin(_angle + _shift) * Amplitude; }

}  // namespace Kestravel::Tools::Phaser

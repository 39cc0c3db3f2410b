#include "pizza/BorderChecker.h"

#include <limits>

#include "platform/Transform.h"
#include "screen/WorldBounds.h"

namespace Brascotto {

void BorderChecker::Reset() {
    // an unpublished line sits at infinity, where no strict comparison reaches it
    constexpr float far = std::numeric_limits<float>::infinity();
    Reset(WorldBounds::Bottom ? WorldBounds::Bottom->position().y : -far,
          WorldBounds::Left ? WorldBounds::Left->position().x : -far,
          WorldBounds::Right ? WorldBounds::Right->position().x : far);
}

void BorderChecker::Reset(float bottomY, float left, float right) {
    _borderY = bottomY;
    _borderLeft = left;
    _borderRight = right;
    _state = STATE::MOVING_UP;
}

bool BorderChecker::CheckBorder(float x, float y) {
    bool below = false;
    switch (_state) {
        case STATE::MOVING_UP:
            // the bottom line is crossed upward; it does not count in this call
            if (y > _borderY) _state = STATE::MOVING_DOWN;
            break;
        case STATE::MOVING_DOWN:
            below = y < _borderY;
            break;
    }
    return x < _borderLeft || below || x > _borderRight;
}

}  // namespace Brascotto

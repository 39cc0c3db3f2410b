#include "pizza/BorderChecker.h"

#include <limits>

#include "platform/Transform.h"
#include "screen/WorldBounds.h"

namespace Brascotto {

void BorderChecker::ReadBounds() {
    // an unpublished line sits at infinity, where no strict comparison reaches it
    constexpr float far = std::numeric_limits<float>::infinity();
    _borderY = WorldBounds::Bottom ? WorldBounds::Bottom->position().y : -far;
    _borderLeft = WorldBounds::Left ? WorldBounds::Left->position().x : -far;
    _borderRight = WorldBounds::Right ? WorldBounds::Right->position().x : far;
}

float BorderChecker::bottomLine() const {
    if (!_followBounds) return _borderY;
    return WorldBounds::Bottom ? WorldBounds::Bottom->position().y : -std::numeric_limits<float>::infinity();
}

void BorderChecker::Reset() {
    ReadBounds();
    _followBounds = true;
    _state = STATE::MOVING_UP;
    _hasLastY = false;
}

void BorderChecker::Reset(float bottomY, float left, float right) {
    _borderY = bottomY;
    _borderLeft = left;
    _borderRight = right;
    _followBounds = false;
    _state = STATE::MOVING_UP;
    _hasLastY = false;
}

bool BorderChecker::CheckBorder(float x, float y) {
    if (_followBounds) ReadBounds();
    bool below = false;
    switch (_state) {
        case STATE::MOVING_UP:
            // the bottom line is crossed upward; it does not count in this call
            if (y > _borderY) _state = STATE::MOVING_DOWN;
            // below the line and on its way down: it will not cross it any more
            else
                below = y < _borderY && _hasLastY && y < _lastY;
            break;
        case STATE::MOVING_DOWN:
            below = y < _borderY;
            break;
    }
    _lastY = y;
    _hasLastY = true;
    return x < _borderLeft || below || x > _borderRight;
}

}  // namespace Brascotto

// Brascotto::BorderChecker: the off-screen test of one thrown thing.
//
// A thing thrown up from below the screen counts as gone once it has risen
// above the bottom line and fallen back below it, or at once when it is beyond
// the left or the right line. The lines come from the published WorldBounds
// markers when the checker is reset; a marker that is not published leaves its
// line out (it never reports), so a scene without bounds never drops anything.
#pragma once

namespace Brascotto {

class BorderChecker {
public:
    enum class STATE : int { MOVING_UP = 0, MOVING_DOWN = 1 };

private:
    // fields
    STATE _state = STATE::MOVING_UP;
    // world units; the lines as read at the last Reset
    float _borderY = 0;
    float _borderLeft = 0;
    float _borderRight = 0;

public:
    // operations
    // Reads the lines from the world bounds and starts over in MOVING_UP.
    void Reset();
    // Sets the lines directly (a scene without WorldBounds, tools) and starts over in MOVING_UP.
    void Reset(float bottomY, float left, float right);
    // True when (x, y) counts as off the screen; all comparisons are strict.
    bool CheckBorder(float x, float y);

    // queries
    STATE state() const { return _state; }
    float borderY() const { return _borderY; }
    float borderLeft() const { return _borderLeft; }
    float borderRight() const { return _borderRight; }
};

}  // namespace Brascotto

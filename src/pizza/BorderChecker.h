// Brascotto::BorderChecker: the off-screen test of one thrown thing.
//
// A thing thrown up from below the screen counts as gone once it has risen
// above the bottom line and fallen back below it, or at once when it is beyond
// the left or the right line. A thing below the bottom line that has started
// to fall without ever rising above it counts as gone too: it can never come
// up through the line any more (the line moved up past it when the screen
// changed shape, or the throw was too weak).
//
// Reset() follows the published WorldBounds markers: every check reads them
// where they are then, since the bottom line moves with the visible bottom of
// the screen. A marker that is not published leaves its line out (it never
// reports), so a scene without bounds never drops anything. Reset(y, l, r)
// sets fixed lines instead.
#pragma once

namespace Brascotto {

class BorderChecker {
public:
    enum class STATE : int { MOVING_UP = 0, MOVING_DOWN = 1 };

private:
    // fields
    STATE _state = STATE::MOVING_UP;
    // world units; the lines as read at the last Reset or check
    float _borderY = 0;
    float _borderLeft = 0;
    float _borderRight = 0;
    // the lines are read from the world bounds at every check
    bool _followBounds = false;
    // the height at the last check; none yet after a reset
    float _lastY = 0;
    bool _hasLastY = false;

public:
    // operations
    // Follows the lines of the world bounds from now on and starts over in MOVING_UP.
    void Reset();
    // Sets the lines directly (a scene without WorldBounds, tools) and starts over in MOVING_UP.
    void Reset(float bottomY, float left, float right);
    // True when (x, y) counts as off the screen; all comparisons are strict.
    bool CheckBorder(float x, float y);

    // queries
    // the bottom line as it is now (the published marker's, when following the world bounds)
    float bottomLine() const;
    STATE state() const { return _state; }
    float borderY() const { return _borderY; }
    float borderLeft() const { return _borderLeft; }
    float borderRight() const { return _borderRight; }

private:
    void ReadBounds();
};

}  // namespace Brascotto

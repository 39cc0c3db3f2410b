// The game's sound clips by the number the sound manager plays them under: the
// one list every caller names them from (the scene synthesises them in this order).
#pragma once

namespace Brascotto::SoundClips {

enum Clip {
    BUTTON_DOWN = 0,
    BUTTON_UP = 1,
    TOGGLE = 2,
    MENU = 3,
    SWIPE = 4,
    SPARE = 5,
    SPLIT = 6,
    RIGHT = 7,
    WRONG = 8,
    DROP = 9,
    BONUS_SPARKLE = 10,
    BONUS_COIN = 11,
    TOTAL_CLIPS = 12,
};

}  // namespace Brascotto::SoundClips

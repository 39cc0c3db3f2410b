// The game's sounds, synthesised at start-up: nothing is recorded or taken from elsewhere.
#pragma once

#include <memory>
#include <vector>

#include "platform/Audio.h"

namespace Brascotto::SoundClips {

// clip numbers as the game plays them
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

// every clip, indexed by its number; made once (a few milliseconds of work)
std::vector<std::shared_ptr<const Engine::AudioClip>> MakeAll();

}  // namespace Brascotto::SoundClips

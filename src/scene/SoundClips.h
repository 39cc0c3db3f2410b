// The game's sounds, synthesised at start-up: nothing is recorded or taken from elsewhere.
#pragma once

#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "sound/SoundClip.h"

namespace Brascotto::SoundClips {

// every clip, indexed by its number; made once (a few milliseconds of work)
std::vector<std::shared_ptr<const Engine::AudioClip>> MakeAll();

}  // namespace Brascotto::SoundClips

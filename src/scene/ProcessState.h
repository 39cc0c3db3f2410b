// Brascotto::ParkProcess: everything the running game keeps for the whole
// process, kept aside (Engine::Stash) and left as a fresh start has it, so a
// second scene built now plays exactly as in a program of its own, and the
// first carries on untouched once the stash is restored.
//
// The list: the engine's (Engine::ParkEngine: clocks, random generator,
// input, stored settings, current scene, cameras, renderers, backdrops, every
// front door), and each framework and game class that holds state in statics
// (statistics, sign-in, texts' language, the cut guide, the nudge, the slash,
// the score display, the bonus kind, the world's bounds, the align event, the
// games-client maker, the storage notice). A class that gains such a static
// adds its Park here. Loaded data the same for every scene (texts, fonts,
// painted pictures) stays shared.
#pragma once

namespace Engine {
class Stash;
}

namespace Brascotto {

void ParkProcess(Engine::Stash& stash);

}  // namespace Brascotto

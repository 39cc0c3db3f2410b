// Where the game keeps the player's data when no --data-dir is given.
#pragma once

#include <string>

namespace Engine {

// The user's per-application data folder (SDL's pref path for Kestravel /
// Brascotto, which SDL creates), without a trailing slash; "./data" when SDL
// cannot name one.
std::string DefaultDataFolder();

}  // namespace Engine

// Where a program keeps its user's data unless told otherwise.
#pragma once

#include <string>

namespace Engine {

// The user's folder for this program's data (SDL's pref path for
// organisation / application, which SDL creates), without a trailing slash;
// "./data" when SDL cannot name one. The program says who it is: the engine
// layer names no program.
std::string DefaultDataFolder(const std::string& organisation, const std::string& application);

}  // namespace Engine

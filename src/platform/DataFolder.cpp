/*
 * Turns SDL's per-user folder into a path without trailing slashes, or falls back to one relative
 * to the working directory.
 */
#include "platform/DataFolder.h"

#include <SDL.h>

#include "platform/Log.h"

namespace Engine {

std::string DefaultDataFolder(const std::string& organisation, const std::string& application) {
    // SDL_GetPrefPath works without SDL_Init
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref) {
        Log::Line(std::string("DefaultDataFolder: no user data folder (") + SDL_GetError() + "); using ./data");
        return "./data";
    }
    // Copied first, because SDL_free releases the buffer that pref points to.
    std::string folder = pref;
    SDL_free(pref);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace Engine

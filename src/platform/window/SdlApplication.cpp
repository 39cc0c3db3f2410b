#include "platform/window/SdlApplication.h"

#include <SDL.h>

#include "platform/Application.h"
#include "platform/Log.h"

namespace Engine {

std::string SdlApplication::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    if (locales && locales[0].language) language = locales[0].language;
    SDL_free(locales);
    return language;
}

std::string SdlApplication::PrefFolder() {
    char* path = SDL_GetPrefPath("", "Brascotto");
    if (!path) {
        Log::Line(std::string("SdlApplication: no per-user data folder: ") + SDL_GetError());
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void SdlApplication::Install(const std::string& languageOverride, const std::string& dataFolderOverride) {
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Line("SdlApplication: SDL_OpenURL failed: " + std::string(SDL_GetError()));
        return false;
    });
    const std::string language = languageOverride.empty() ? PreferredLanguage() : languageOverride;
    Application::SetSystemLanguage(language);

    if (!dataFolderOverride.empty()) {
        Application::SetDataPath(dataFolderOverride);
    } else if (const std::string folder = PrefFolder(); !folder.empty()) {
        Application::SetDataPath(folder);
    } else {
        Log::Line("SdlApplication: keeping the data folder " + Application::dataPath());
    }
}

}  // namespace Engine

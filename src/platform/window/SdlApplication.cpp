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

void SdlApplication::Install(const std::string& languageOverride, const std::string& dataFolderOverride) {
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Line("SdlApplication: SDL_OpenURL failed: " + std::string(SDL_GetError()));
        return false;
    });
    const std::string language = languageOverride.empty() ? PreferredLanguage() : languageOverride;
    Application::SetSystemLanguage(language);

    if (!dataFolderOverride.empty()) Application::SetDataPath(dataFolderOverride);
}

}  // namespace Engine

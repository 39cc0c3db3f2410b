/*
 * Connects Application to the system through SDL. Install passes on the URL opener, the language
 * and an optional data path, and falls back on PreferredLanguage when no language is given.
 * PhoneBrowser uses none of that and asks the page's own JavaScript instead.
 */
#include "platform/window/SdlApplication.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Application.h"
#include "platform/Log.h"

namespace Engine {

std::string SdlApplication::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    // SDL ends the list with an entry whose language is null, so an empty list leaves the string
    // empty.
    if (locales && locales[0].language) language = locales[0].language;
    SDL_free(locales);
    return language;
}

bool SdlApplication::PhoneBrowser() {
#ifdef __EMSCRIPTEN__
    // clang-format off
    return EM_ASM_INT({
        const n = typeof navigator === "object" ? navigator : null;
        if (!n) return 0;
        if (/Android|iPhone|iPad|iPod|Mobile/i.test(n.userAgent || "")) return 1;
        if ((n.maxTouchPoints || 0) > 0) return 1;
        return typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
    }) != 0;
    // clang-format on
#else
    return false;
#endif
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

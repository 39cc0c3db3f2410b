// What the window backend tells Application from SDL: how to open web
// addresses, the system's language and the per-user data folder.
#pragma once

#include <string>

namespace Engine {

class SdlApplication {
public:
    // languageOverride and dataFolderOverride win when not empty; the data
    // folder is otherwise Engine::DefaultDataFolder() (SDL's per-user folder)
    static void Install(const std::string& languageOverride, const std::string& dataFolderOverride);

    // the first preferred locale's language, lower case ("en" from "en_GB"); empty when SDL knows none
    static std::string PreferredLanguage();
};

}  // namespace Engine

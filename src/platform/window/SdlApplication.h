// What the window backend tells Application from SDL: how to open web
// addresses, the system's language and the per-user data folder.
#pragma once

#include <string>

namespace Engine {

class SdlApplication {
public:
    // languageOverride wins over SDL's preferred locale when not empty;
    // dataFolderOverride, when not empty, replaces Application's data path
    // (which the program sets, knowing its own name for the per-user folder)
    static void Install(const std::string& languageOverride, const std::string& dataFolderOverride);

    // the first preferred locale's language, lower case ("en" from "en_GB"); empty when SDL knows none
    static std::string PreferredLanguage();

    // in a browser: the page runs on a phone or tablet (a mobile user agent, a
    // touch screen, or a coarse pointer); false outside a browser
    static bool PhoneBrowser();
};

}  // namespace Engine

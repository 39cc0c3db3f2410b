// Brascotto::PrivacyPolicy: the address of the game's privacy policy, opened
// in the system browser by a menu button.
//
// This is the one place the address is written. Opening goes through
// Engine::Application::OpenURL, which passes on http and https addresses only.
#pragma once

#include <string>

namespace Brascotto {

class PrivacyPolicy {
public:
    // where the policy is served, without a trailing slash; the menu
    // manager's privacy button opens its page under it
    static inline const std::string Site = "https://brascotto.example";
    static inline const std::string URL = Site + "/privacy/privacy.html";

    // opens URL in the system browser; a failure is logged, never fatal
    static void Open();
};

}  // namespace Brascotto

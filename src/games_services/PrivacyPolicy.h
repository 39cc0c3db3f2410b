// Brascotto::PrivacyPolicy: the address of the game's privacy policy, opened
// in the system browser by a menu button.
//
// This is the one place the address is written. Opening goes through
// Engine::Application::OpenURL, which passes on http and https addresses only.
#pragma once

#include <string>
#include <string_view>

namespace Brascotto {

class PrivacyPolicy {
public:
    // where the policy is served, without a trailing slash; the menu
    // manager's privacy button opens its page under it
    static inline const std::string Site = "https://brascotto.example";
    // the page under Site, which the menu manager's privacy button opens too
    static constexpr std::string_view Path = "/privacy/privacy.html";
    static inline const std::string URL = Site + std::string(Path);

    // opens URL in the system browser; a failure is logged, never fatal
    static void Open();
};

}  // namespace Brascotto

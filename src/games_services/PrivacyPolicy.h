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
    static inline const std::string URL = "https://brascotto.example/privacy";

    // opens URL in the system browser; a failure is logged, never fatal
    static void Open();
};

}  // namespace Brascotto

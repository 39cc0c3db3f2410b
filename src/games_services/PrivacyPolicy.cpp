/*
 * Hands the fixed policy address to the platform to open.
 */
#include "games_services/PrivacyPolicy.h"

#include "platform/Application.h"

namespace Brascotto {

void PrivacyPolicy::Open() { Engine::Application::OpenURL(URL); }

}  // namespace Brascotto

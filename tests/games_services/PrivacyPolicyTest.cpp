/*
 * Swaps the system's URL opener for a lambda that notes the address, so the test sees what Open
 * passes on without starting a browser.
 */
#include <gtest/gtest.h>

#include "games_services/PrivacyPolicy.h"
#include "platform/Application.h"
#include "platform/LogCapture.h"

TEST(PrivacyPolicy, OpensItsWebAddressThroughTheSystemBrowser) {
    PlatformTest::LogCapture log;
    std::string opened;
    Engine::Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    Brascotto::PrivacyPolicy::Open();
    // Removed before the checks because the lambda refers to a local string.
    Engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, Brascotto::PrivacyPolicy::URL);
    EXPECT_EQ(opened.rfind("https://", 0), 0u) << "a web address the opener passes on";
    EXPECT_FALSE(log.Contains("OpenURL"));
}

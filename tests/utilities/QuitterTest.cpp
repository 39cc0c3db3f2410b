/*
 * Feeds back key presses to a Quitter through a headless host and checks its state and the
 * application's quit request. The request is static, shared between tests, so the fixture clears
 * it before and after each one.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "utilities/Quitter.h"

namespace {

using Kestravel::UI::Quitter;

class QuitterTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Quitter* quitter = nullptr;

    void SetUp() override {
        Engine::Application::ClearQuit();
        scene.BeginBuild();
        quitter = &scene.CreateObject("Quitter").AddComponent<Quitter>();
        scene.EndBuild();
    }
    void TearDown() override { Engine::Application::ClearQuit(); }
};

}  // namespace

TEST_F(QuitterTest, TheBackKeyQuits) {
    // Run gives the number of frames it ran, so 20 means it was not cut short.
    EXPECT_EQ(host.Run(20), 20) << "no quit without the back key";
    EXPECT_EQ(quitter->state(), Quitter::STATE::IDLE);

    host.feed().PressBack();
    host.Frame();
    EXPECT_TRUE(Engine::Application::quitRequested());
    EXPECT_EQ(quitter->state(), Quitter::STATE::QUITTING);
}

TEST_F(QuitterTest, ItAsksToQuitOnlyOnce) {
    host.feed().PressBack();
    host.Frame();
    // Clearing the request while the Quitter stays in QUITTING makes a second request visible.
    Engine::Application::ClearQuit();

    host.feed().PressBack();
    host.Frame();
    EXPECT_FALSE(Engine::Application::quitRequested());
    EXPECT_EQ(quitter->state(), Quitter::STATE::QUITTING);
}

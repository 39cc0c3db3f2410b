/*
 * Checks a button that shows the stored sound switch and flips it on request. A request is only
 * noted by Toggle and carried out in a later frame, so the tests alternate calls with host frames
 * and then compare the state, the two sprites, the file and the listener volume. No sound manager
 * is placed in the scene; the toggle works through the manager's static switch calls.
 */
#include <gtest/gtest.h>

#include "SoundScene.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessHost.h"
#include "sound/SoundManager.h"
#include "sound/SoundToggle.h"

using Kestravel::Core::SoundManager;
using Kestravel::Core::SoundToggle;

namespace {

class SoundToggleTest : public ::testing::Test {
protected:
    SoundTest::TempDataDir data;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    // Both sprites belong to the scene and are replaced by each MakeToggle, so ExpectLook speaks
    // for the newest toggle.
    Engine::SpriteRenderer* onLook = nullptr;
    Engine::SpriteRenderer* offLook = nullptr;

    SoundToggle& MakeToggle() {
        scene.BeginBuild();
        auto& go = scene.CreateObject("SoundToggle");
        onLook = &scene.CreateObject("On", &go.transform()).AddComponent<Engine::SpriteRenderer>();
        offLook = &scene.CreateObject("Off", &go.transform()).AddComponent<Engine::SpriteRenderer>();
        auto& toggle = go.AddComponent<SoundToggle>();
        toggle._on = {onLook};
        // The null entry stands for a slot left empty in the scene and must be passed over when
        // the looks are switched.
        toggle._off = {offLook, nullptr};
        scene.EndBuild();
        return toggle;
    }
    // Checks both sprites, since showing one without hiding the other would leave the two on top
    // of each other.
    void ExpectLook(bool on) const {
        EXPECT_EQ(onLook->enabled(), on);
        EXPECT_EQ(offLook->enabled(), !on);
    }
    // Runs before the fixture's members are destroyed, so this write still lands in the private
    // folder. It also brings the static listener volume back up for the next test.
    void TearDown() override { SoundManager::SetSound(true); }
};

}  // namespace

TEST_F(SoundToggleTest, FirstStepShowsTheStoredSwitch) {
    for (int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        Engine::Settings::SetInt(SoundManager::SOUND_STATUS, stored);
        auto& toggle = MakeToggle();
        // Until its first step the toggle has not read the switch and is neither on nor off.
        EXPECT_EQ(toggle.state(), SoundToggle::STATE::LIMBO);
        host.Frame();
        EXPECT_EQ(toggle.state(), stored ? SoundToggle::STATE::ON : SoundToggle::STATE::OFF);
        ExpectLook(stored == 1);
        // The toggle has to be gone before the next round, which stores the other value and builds
        // a new one.
        scene.Destroy(toggle.gameObject());
        host.Frame();
    }
}

TEST_F(SoundToggleTest, PressingTwiceFlipsOffAndOnWithADiskWriteEachAndTheLookFollows) {
    auto& toggle = MakeToggle();
    // asked for before its first step: kept until the step after it has read the switch
    toggle.Toggle();
    // The store is empty, so the switch reads as on. This frame only takes that over; the waiting
    // request turns it off in the next one.
    host.Frame();
    EXPECT_EQ(toggle.state(), SoundToggle::STATE::ON);
    ExpectLook(true);

    host.Frame();
    EXPECT_EQ(toggle.state(), SoundToggle::STATE::OFF);
    ExpectLook(false);
    // Reloading drops what is held in memory, so the check below sees only what was saved.
    Engine::Settings::Load();
    EXPECT_EQ(Engine::Settings::GetInt(SoundManager::SOUND_STATUS, -1), 0) << "written to disk";
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);

    toggle.Toggle();
    // One frame is enough this time, because the toggle already knows its state.
    host.Frame();
    EXPECT_EQ(toggle.state(), SoundToggle::STATE::ON);
    ExpectLook(true);
    Engine::Settings::Load();
    EXPECT_EQ(Engine::Settings::GetInt(SoundManager::SOUND_STATUS, -1), 1);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);

    // Further frames without a new request must not flip the switch again.
    host.Run(3);
    EXPECT_EQ(toggle.state(), SoundToggle::STATE::ON) << "a request is acted on once";
}

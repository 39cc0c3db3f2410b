/*
 * Runs a sound manager in a headless scene and checks its stored switches, its ring of sources and
 * its rule for skipping a repeated sound. The fixture gives each test an empty settings store and
 * fresh play counts; the test then adds a manager and runs a frame so that it starts. Outcomes are
 * read from the listener volume, the play counts and the settings file rather than from what the
 * manager reports alone.
 */
#include <gtest/gtest.h>

#include "SoundScene.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessHost.h"
#include "sound/SoundManager.h"

using Kestravel::Core::SoundManager;

namespace {

// what the store holds on disk, read back from the file
int StoredOnDisk(const std::string& key) {
    Engine::Settings::Load();
    // The fallback of -1 differs from both stored values, 0 and 1, so a key missing from the file
    // fails either expectation.
    return Engine::Settings::GetInt(key, -1);
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Declared first, so the data folder is in place before the scene and host are built and is
    // removed only after they are destroyed.
    SoundTest::TempDataDir data;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
};

}  // namespace

TEST_F(SoundManagerTest, FirstStartTurnsSoundOnAndStoresTheSwitchOnDisk) {
    // A volume that is neither on nor off, so the 1.0 expected below has to come from the
    // manager's start.
    Engine::AudioListener::SetVolume(0.5f);
    SoundTest::AddSoundManager(scene, 12, 0.5f);
    host.Frame();
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(StoredOnDisk(SoundManager::SOUND_STATUS), 1);
    EXPECT_EQ(SoundManager::instance()->sources().size(), 12u);
}

TEST_F(SoundManagerTest, StoredOffIsAppliedAtStart) {
    // Must come before the manager starts: with no stored value the sound would be turned on.
    Engine::Settings::SetInt(SoundManager::SOUND_STATUS, 0);
    SoundTest::AddSoundManager(scene, 3, 0.5f);
    host.Frame();
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    // muted by volume only: sounds still start
    SoundManager::PlaySound(1, false);
    EXPECT_EQ(Engine::Audio::PlayCount("clip1"), 1);
    // The switch is static and not tied to this scene, so it is put back on before the next test.
    SoundManager::SetSound(true);
}

TEST_F(SoundManagerTest, EverySwitchChangeIsWrittenToDisk) {
    SoundTest::AddSoundManager(scene, 3, 0.5f);
    host.Frame();
    // The toggle returns the new state, so the first call, made with sound on, gives false.
    EXPECT_FALSE(SoundManager::ToggleSound());
    EXPECT_EQ(StoredOnDisk(SoundManager::SOUND_STATUS), 0);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(SoundManager::ToggleSound());
    EXPECT_EQ(StoredOnDisk(SoundManager::SOUND_STATUS), 1);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);

    // the music switch has its own key
    EXPECT_TRUE(SoundManager::IsMusicOn());
    SoundManager::SetMusic(false);
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_EQ(StoredOnDisk(SoundManager::MUSIC_STATUS), 0);
    EXPECT_EQ(StoredOnDisk(SoundManager::SOUND_STATUS), 1);
    SoundManager::SetSound(true);
}

TEST_F(SoundManagerTest, ClipNumbersOutOfRangeAndAbsentManagerPlayNothing) {
    SoundManager::PlaySound(0, false);
    EXPECT_EQ(Engine::Audio::TotalPlays(), 0) << "no manager yet";

    auto& manager = SoundTest::AddSoundManager(scene, 12, 0.5f);
    host.Frame();
    // With 12 clips the valid numbers are 0 to 11, so -1 and 12 lie just outside either end.
    for (int clip : {-1, 12, 100}) {
        SCOPED_TRACE(clip);
        SoundManager::PlaySound(clip, false);
        SoundManager::PlaySound(clip, true);
        EXPECT_EQ(Engine::Audio::TotalPlays(), 0);
    }
    SoundManager::PlaySound(11, false);
    EXPECT_EQ(Engine::Audio::PlayCount("clip11"), 1);

    scene.Destroy(manager.gameObject());
    host.Frame();
    EXPECT_EQ(SoundManager::instance(), nullptr);
    SoundManager::PlaySound(3, false);
    EXPECT_EQ(Engine::Audio::TotalPlays(), 1) << "a destroyed manager is unregistered";
}

TEST_F(SoundManagerTest, SoundsTakeTheNextSourceOfTheRingAndTheThirteenthCutsOffTheFirst) {
    // Clips of 5 seconds keep all 12 sources busy, as no frame runs between the calls below.
    auto& manager = SoundTest::AddSoundManager(scene, 12, 5.0f);
    host.Frame();
    for (int clip = 0; clip < 12; ++clip) SoundManager::PlaySound(clip, false);
    const auto& sources = manager.sources();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sources[static_cast<std::size_t>(i)]->clip, manager._clips[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(sources[static_cast<std::size_t>(i)]->isPlaying());
    }
    // The thirteenth start wraps round to source 0, although clip 7 is already on source 7: the
    // turn decides, not the clip.
    SoundManager::PlaySound(7, false);
    EXPECT_EQ(sources[0]->clip, manager._clips[7]) << "clip 0 was cut off";
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_EQ(sources[7]->clip, manager._clips[7]) << "the earlier clip 7 plays on";
    EXPECT_EQ(Engine::Audio::PlayCount("clip7"), 2);
}

TEST_F(SoundManagerTest, SkipIfStillPlayingLooksOnlyAtTheLastStartedSound) {
    SoundTest::AddSoundManager(scene, 12, 0.5f);
    host.Frame();
    struct Step {
        int clip;
        bool skip;
        // frames to run before the call
        int wait;
        bool starts;
    };
    // The steps share one manager, so their order matters: each skip depends on which clip the
    // steps before it started last. The running total goes 1, 1, 2, 3, 4, 5.
    const Step steps[] = {
        {3, true, 0, true},   // nothing started yet
        {3, true, 0, false},  // the last sound, still playing
        {4, true, 0, true},   // a different clip
        {3, true, 0, true},   // 3 plays on, but it is no longer the last started
        {3, false, 0, true},  // without the skip it always starts
        {3, true, 40, true},  // the last one has ended (0.5 s clip)
    };
    int total = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "clip " << s.clip << " skip " << s.skip << " wait " << s.wait);
        host.Run(s.wait);
        SoundManager::PlaySound(s.clip, s.skip);
        total += s.starts ? 1 : 0;
        EXPECT_EQ(Engine::Audio::TotalPlays(), total);
    }
}

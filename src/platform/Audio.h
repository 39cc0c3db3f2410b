// Audio clips, sources and the master listener volume.
//
// A source plays through the backend's AudioDevice. The headless device (and
// the window backend with no sound card) plays nothing but reports a source
// as playing for its clip's length in unscaled time, so is-playing logic
// behaves the same on every backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Engine {

class Stash;

class AudioSource;

// 16-bit PCM
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    float length() const {
        return sampleRate > 0 && channels > 0 ? static_cast<float>(samples.size()) / (sampleRate * channels) : 0.0f;
    }
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // 0..1
    virtual void SetMasterVolume(float volume) = 0;
    // a source is going away
    virtual void Forget(AudioSource& source) { Stop(source); }
};

// Plays nothing; a source is playing until its clip's length has passed in unscaled time.
class SilentAudioDevice : public AudioDevice {
public:
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SetMasterVolume(float) override {}
};

class Audio {
public:
    // the device sources play on; a silent one until a backend installs another
    static AudioDevice& Device();
    // installs a device (not owned); nullptr goes back to the silent one
    static void SetDevice(AudioDevice* device);

    // every Play of a clip, counted by clip name: tests read what was started
    static int PlayCount(const std::string& clipName);
    static int TotalPlays();
    static void ResetCounts();
    static void CountPlay(const std::string& clipName);
};

class AudioListener {
public:
    // master volume 0..1
    static float volume();
    static void SetVolume(float volume);
    // keeps the volume aside for a second scene (Engine::Stash), leaving it as it is;
    // the device plays at the kept one again once restored
    static void Park(Stash& stash);
};

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;

    // filled by the device
    double startedAt = -1;
    int channel = -1;

protected:
    void OnDestroy() override;
};

}  // namespace Engine

// Audio sources played through SDL2_mixer: one mixer channel per source.
//
// A source gets its channel the first time it plays and keeps it until it is
// forgotten; the mixer's channel count grows as sources appear. Clips become
// Mix_Chunks in the device's own format once, then are cached per clip.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace Engine {

class MixerAudioDevice : public AudioDevice {
public:
    MixerAudioDevice() = default;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
    ~MixerAudioDevice() override;

    // Opens the mixer on the system's sound device, else on SDL's "dummy"
    // driver (no sound card: plays silently at real speed); false, logged,
    // when neither opens.
    bool Open();
    void Close();
    bool open() const { return _open; }
    // the SDL audio driver in use ("alsa", "pulseaudio", "dummy", ...)
    const char* driver() const;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SetMasterVolume(float volume) override;
    void Forget(AudioSource& source) override;

    int channelCount() const { return _allocated; }
    // every channel holds still (true) or plays on where it stopped (false)
    void Silence(bool silent);
    bool silenced() const { return _silenced; }

private:
    struct Cached {
        const AudioClip* raw = nullptr;
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        // the converted samples; the chunk points into them
        std::vector<std::uint8_t> pcm;
    };
    bool OpenMixer();
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int TakeChannel();

    bool _open = false;
    bool _silenced = false;
    int _frequency = 0;
    std::uint16_t _format = 0;
    int _channels = 0;
    int _allocated = 0;
    int _nextChannel = 0;
    std::vector<int> _freeChannels;
    // the source on each channel, null when free
    std::vector<const AudioSource*> _owners;
    std::vector<std::unique_ptr<Cached>> _cache;
};

}  // namespace Engine

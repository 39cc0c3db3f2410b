/*
 * Routes playback from each AudioSource to the current AudioDevice and keeps the master volume and
 * play counts in file-level globals. The built-in silent device plays nothing and works out
 * whether a source is playing from its start time.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Stash.h"
#include "platform/Time.h"

namespace Engine {
namespace {
SilentAudioDevice g_silent;
// Never null, as SetDevice swaps null for g_silent; callers dereference it unchecked.
AudioDevice* g_device = &g_silent;
float g_volume = 1;
std::unordered_map<std::string, int> g_counts;
int g_total = 0;
}  // namespace

void SilentAudioDevice::Play(AudioSource& source) { source.startedAt = Time::UnscaledTime(); }
void SilentAudioDevice::Stop(AudioSource& source) { source.startedAt = -1; }
bool SilentAudioDevice::IsPlaying(const AudioSource& source) const {
    if (source.startedAt < 0 || !source.clip) return false;
    if (source.loop) return true;
    // A mono clip of 22050 samples at 44100 Hz lasts 0.5 s: started at 10.0, it stops counting as
    // playing at 10.5.
    return Time::UnscaledTime() - source.startedAt < source.clip->length();
}

AudioDevice& Audio::Device() { return *g_device; }
void Audio::SetDevice(AudioDevice* device) { g_device = device ? device : &g_silent; }
int Audio::PlayCount(const std::string& clipName) {
    auto it = g_counts.find(clipName);
    return it == g_counts.end() ? 0 : it->second;
}
int Audio::TotalPlays() { return g_total; }
void Audio::ResetCounts() {
    g_counts.clear();
    g_total = 0;
}
void Audio::CountPlay(const std::string& clipName) {
    ++g_counts[clipName];
    ++g_total;
}

float AudioListener::volume() { return g_volume; }
void AudioListener::Park(Stash& stash) {
    // The callback reads g_volume when it runs, not now, so the kept value must be back by then.
    stash.AtRestore([] { g_device->SetMasterVolume(g_volume); });
    stash.KeepAsIs(g_volume);
}
void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    g_device->SetMasterVolume(g_volume);
}

AudioSource::~AudioSource() = default;

// Without a clip nothing is counted and the device is not called.
void AudioSource::Play() {
    if (!clip) return;
    Audio::CountPlay(clip->name);
    Audio::Device().Play(*this);
}
void AudioSource::Stop() { Audio::Device().Stop(*this); }
bool AudioSource::isPlaying() const { return clip && Audio::Device().IsPlaying(*this); }
void AudioSource::OnDestroy() { Audio::Device().Forget(*this); }

}  // namespace Engine

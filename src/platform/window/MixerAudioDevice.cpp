/*
 * Plays audio sources through SDL_mixer. A source gets a mixer channel at its first Play and keeps
 * it until Forget; _owners records which source holds each channel, and calls on a source check it
 * before touching that channel. Clips are converted once to the device's format and cached as
 * chunks by ChunkFor. Without a successful Open, Play and Stop only update the source's start time
 * and nothing sounds.
 */
#include "platform/window/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"

namespace Engine {
namespace {
constexpr int Frequency = 44100;
// At 44100 Hz, 1024 samples are about 23 ms of sound per buffer.
constexpr int ChunkSamples = 1024;
constexpr int FirstChannels = 16;

// ALSA on a machine without a sound card (a server, CI, a container) prints ten
// lines of configuration errors to stderr before it fails. Where the kernel
// lists no card, ALSA cannot play anyway, so it is left out of the drivers
// tried; a sound server (PulseAudio, PipeWire) still gets its turn.
bool KernelListsNoSoundCard() {
#ifdef __linux__
    std::ifstream cards("/proc/asound/cards");
    // A missing file means the kernel has no ALSA support loaded, which counts as having no card.
    if (!cards) return true;
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") != std::string::npos;
#else
    return false;
#endif
}

// SDL picks its driver when the audio subsystem starts. On failure the subsystem is therefore shut
// down again, so that the next attempt can start with another driver.
bool OpenOnCurrentDriver(int frequency, int samples) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, samples) == 0) return true;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

MixerAudioDevice::~MixerAudioDevice() { Close(); }

bool MixerAudioDevice::OpenMixer() {
    // a driver the user asked for (SDL_AUDIODRIVER) is tried as it is
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    // The hint test is also how the second try in Open reaches the dummy driver, which the loop
    // below skips.
    if ((asked && *asked) || SDL_GetHint(SDL_HINT_AUDIODRIVER) || !KernelListsNoSoundCard())
        return OpenOnCurrentDriver(Frequency, ChunkSamples);
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        // sndio and OSS reach the same missing card (sndio through ALSA, noisily)
        if (name == "alsa" || name == "sndio" || name == "dsp" || name == "disk" || name == "dummy") continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
        if (OpenOnCurrentDriver(Frequency, ChunkSamples)) return true;
    }
    // Replaces the last driver's own error, so that the log line in Open gives the real reason.
    SDL_SetError("no sound card");
    return false;
}

// Calling it again while open does nothing. When it returns false the device stays closed and the
// other methods still accept calls.
bool MixerAudioDevice::Open() {
    if (_open) return true;
    if (!OpenMixer()) {
        // The text is copied now because the dummy attempt can overwrite SDL's error.
        const std::string why = Mix_GetError();
        // no sound card: the dummy driver keeps real timing, so sources still end on time
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer()) {
            Log::Line("MixerAudioDevice: no audio (" + why + "; dummy driver: " + Mix_GetError() +
                      "); sources play silently");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Log::Line("MixerAudioDevice: no sound device (" + why + "); playing on the dummy driver");
    }
    int channels = 0;
    // The device may run at another rate or channel count than was asked for, so clips are
    // converted to what it reports here.
    Mix_QuerySpec(&_frequency, &_format, &channels);
    _channels = channels;
    _allocated = Mix_AllocateChannels(FirstChannels);
    // _owners is kept as long as _allocated, so a channel tested against _allocated is also a
    // valid index into _owners.
    _owners.assign(static_cast<std::size_t>(_allocated), nullptr);
    _open = true;
    // SetMasterVolume does nothing while closed, so the listener's current volume is applied now.
    SetMasterVolume(AudioListener::volume());
    return true;
}

// The order matters: channels stop first, then chunks are freed while the mixer is still open, and
// the sample buffers they point into go with the cache.
void MixerAudioDevice::Close() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    for (auto& c : _cache)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    _cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    _allocated = 0;
    _nextChannel = 0;
    _freeChannels.clear();
    // Sources keep their old channel numbers, but with no owners recorded those numbers no longer
    // count, and the next Play takes a new channel.
    _owners.clear();
}

const char* MixerAudioDevice::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "none";
}

// Returns null for a clip that cannot be played. That result is cached too, so the clip is
// reported once and not at every Play.
Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // The address alone is not enough, since a new clip can be allocated where a dead one was; the
    // expired weak pointer tells them apart.
    for (auto& c : _cache)
        if (c->raw == clip.get() && !c->clip.expired()) return c->chunk;
    // a clip that is gone frees its chunk (SDL_mixer halts any channel still playing it)
    _cache.erase(std::remove_if(_cache.begin(), _cache.end(),
                                [](const std::unique_ptr<Cached>& c) {
                                    if (!c->clip.expired()) return false;
                                    if (c->chunk) Mix_FreeChunk(c->chunk);
                                    return true;
                                }),
                 _cache.end());

    auto entry = std::make_unique<Cached>();
    entry->raw = clip.get();
    entry->clip = clip;
    const AudioClip& a = *clip;
    const int channels = a.channels;
    const std::size_t frames = channels > 0 ? a.samples.size() / static_cast<std::size_t>(channels) : 0;
    if (a.sampleRate <= 0 || channels <= 0 || channels > 8 || frames == 0) {
        Log::Line("MixerAudioDevice: clip '" + a.name + "' has no playable samples (" +
                  std::to_string(a.samples.size()) + " samples, " + std::to_string(channels) + " channels, " +
                  std::to_string(a.sampleRate) + " Hz)");
        _cache.push_back(std::move(entry));
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), a.sampleRate, _format,
                          static_cast<Uint8>(_channels), _frequency) < 0) {
        Log::Line("MixerAudioDevice: cannot convert clip '" + a.name + "': " + SDL_GetError());
        _cache.push_back(std::move(entry));
        return nullptr;
    }
    // whole frames only: a clip with a torn last frame loses that frame
    const std::size_t bytes = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must hold the largest intermediate size. Going from
    // 22050 Hz mono to 44100 Hz stereo, for instance, makes 16-bit data about four times as long.
    entry->pcm.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(entry->pcm.data(), a.samples.data(), bytes);
    Uint32 length = static_cast<Uint32>(bytes);
    if (cvt.needed) {
        cvt.buf = entry->pcm.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Line("MixerAudioDevice: cannot convert clip '" + a.name + "': " + SDL_GetError());
            _cache.push_back(std::move(entry));
            return nullptr;
        }
        // The converted sound can be shorter than the buffer, so the chunk takes its actual length
        // and leaves out the unused tail.
        length = static_cast<Uint32>(cvt.len_cvt);
    }
    // The chunk points into pcm without copying it, so the entry must keep that buffer unchanged
    // until the chunk is freed.
    entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), length);
    if (!entry->chunk) Log::Line("MixerAudioDevice: cannot load clip '" + a.name + "': " + Mix_GetError());
    Mix_Chunk* chunk = entry->chunk;
    _cache.push_back(std::move(entry));
    return chunk;
}

// Channels given back by Forget are used first, then ones never handed out, and only then is the
// pool doubled, from 16 to 32 to 64. Returns -1 when the mixer does not grow.
int MixerAudioDevice::TakeChannel() {
    if (!_freeChannels.empty()) {
        const int c = _freeChannels.back();
        _freeChannels.pop_back();
        return c;
    }
    if (_nextChannel >= _allocated) {
        // growing keeps the channels already playing
        _allocated = Mix_AllocateChannels(std::max(FirstChannels, _allocated * 2));
        _owners.resize(static_cast<std::size_t>(_allocated), nullptr);
        if (_nextChannel >= _allocated) return -1;
    }
    return _nextChannel++;
}

void MixerAudioDevice::Play(AudioSource& source) {
    // Set before the early returns, so a source has a start time even when there is no device to
    // play it.
    source.startedAt = Time::UnscaledTime();
    if (!_open || !source.clip) return;
    // A copied source carries its original's channel number but has another address, so it is
    // given a channel of its own.
    const bool owned = source.channel >= 0 && source.channel < _allocated &&
                       _owners[static_cast<std::size_t>(source.channel)] == &source;
    if (!owned) {
        source.channel = TakeChannel();
        if (source.channel < 0) {
            Log::Line("MixerAudioDevice: no free mixer channel for a source");
            return;
        }
        _owners[static_cast<std::size_t>(source.channel)] = &source;
    }
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6 and
    // becomes 90. The source's volume is read here, when playback starts.
    Mix_Volume(source.channel, static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    // A loop count of -1 repeats without end and 0 plays once. If the source is still playing, its
    // channel starts over with the new chunk.
    if (Mix_PlayChannel(source.channel, chunk, source.loop ? -1 : 0) < 0)
        Log::Line(std::string("MixerAudioDevice: cannot play: ") + Mix_GetError());
}

// The channel stays with the source, so a later Play reuses it.
void MixerAudioDevice::Stop(AudioSource& source) {
    source.startedAt = -1;
    if (!_open || source.channel < 0 || source.channel >= _allocated) return;
    if (_owners[static_cast<std::size_t>(source.channel)] == &source) Mix_HaltChannel(source.channel);
}

bool MixerAudioDevice::IsPlaying(const AudioSource& source) const {
    if (!_open || source.channel < 0 || source.channel >= _allocated) return false;
    return _owners[static_cast<std::size_t>(source.channel)] == &source && Mix_Playing(source.channel) != 0;
}

void MixerAudioDevice::SetMasterVolume(float volume) {
    if (_open) Mix_MasterVolume(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

// Call this before a source is destroyed, because _owners holds its plain address. The sound is
// halted before the channel goes back to the free list, so the next source gets a silent one.
void MixerAudioDevice::Forget(AudioSource& source) {
    Stop(source);
    if (_open && source.channel >= 0 && source.channel < _allocated &&
        _owners[static_cast<std::size_t>(source.channel)] == &source) {
        _owners[static_cast<std::size_t>(source.channel)] = nullptr;
        _freeChannels.push_back(source.channel);
    }
    // With the channel at -1 a second Forget finds nothing to release, so a channel cannot enter
    // the free list twice.
    source.channel = -1;
}

// Pausing keeps each sound's position, and SDL_mixer still reports paused channels as playing, so
// IsPlaying does not change while silenced.
void MixerAudioDevice::Silence(bool silent) {
    _silenced = silent;
    if (!_open) return;
    if (silent)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace Engine

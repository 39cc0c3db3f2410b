#include "sound/SoundManager.h"

#include "platform/GameObject.h"
#include "platform/Settings.h"

namespace Kestravel::Core {
namespace {

bool StoredSwitch(const std::string& key) { return Engine::Settings::GetInt(key, 1) != 0; }

void StoreSwitch(const std::string& key, bool on) {
    Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    Engine::Settings::SetInt(key, on ? 1 : 0);
    // Save logs its own failure; the switch still holds for this run
    Engine::Settings::Save();
}

}  // namespace

void SoundManager::PlaySound(int clip, bool skipIfStillPlaying) {
    if (SoundManager* manager = instance()) manager->Play(clip, skipIfStillPlaying);
}

bool SoundManager::IsSoundOn() { return StoredSwitch(SOUND_STATUS); }
void SoundManager::SetSound(bool on) { StoreSwitch(SOUND_STATUS, on); }

bool SoundManager::ToggleSound() {
    const bool on = !IsSoundOn();
    SetSound(on);
    return on;
}

bool SoundManager::IsMusicOn() { return StoredSwitch(MUSIC_STATUS); }
void SoundManager::SetMusic(bool on) { StoreSwitch(MUSIC_STATUS, on); }

void SoundManager::Start() {
    Engine::FrontDoor<SoundManager>::Register(this);
    // applies the stored switch and stores it, so the key exists from the first start on
    SetSound(IsSoundOn());
    _source.clear();
    _source.reserve(_clips.size());
    for (std::size_t i = 0; i < _clips.size(); ++i)
        _source.push_back(&gameObject().AddComponent<Engine::AudioSource>());
    _currentSource = 0;
}

void SoundManager::OnDestroy() { Engine::FrontDoor<SoundManager>::Release(this); }

void SoundManager::Play(int clip, bool skipIfStillPlaying) {
    const int clips = static_cast<int>(_clips.size());
    const int sources = static_cast<int>(_source.size());
    if (clip < 0 || clip >= clips || clip >= sources) return;
    const auto& wanted = _clips[static_cast<std::size_t>(clip)];

    if (skipIfStillPlaying) {
        // the most recently started source; one never started holds no clip and is not playing
        const int last = _currentSource == 0 ? sources - 1 : _currentSource - 1;
        const Engine::AudioSource* recent = _source[static_cast<std::size_t>(last)];
        if (recent->clip == wanted && recent->isPlaying()) return;
    }

    Engine::AudioSource* source = _source[static_cast<std::size_t>(_currentSource)];
    // a sound still playing on this source is cut off
    if (source->isPlaying()) source->Stop();
    source->clip = wanted;
    source->Play();

    _currentSource = _currentSource + 1 >= sources ? 0 : _currentSource + 1;
}

}  // namespace Kestravel::Core

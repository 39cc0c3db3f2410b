// Kestravel::Core::SoundManager: every sound effect, played by clip number.
//
// Callers use the static front door PlaySound, which does nothing while no
// manager is registered. The manager keeps a ring of audio sources, one per
// clip, and starts each sound on the next source of the ring, so up to that
// many sounds overlap and the oldest is cut off when the ring comes round.
// The stored sound switch mutes by master volume only: sounds still start and
// run while it is off, silently.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/FrontDoor.h"

namespace Kestravel::Core {

class SoundManager : public Engine::Component {
public:
    // stored settings
    // int; 1 on, 0 off; absent counts as on
    static inline const std::string SOUND_STATUS = "KESTRAVEL_SOUND";
    // int of the same form; kept for the framework, nothing in the game reads it
    static inline const std::string MUSIC_STATUS = "KESTRAVEL_MUSIC";

    // scene: the clips by number; an empty entry plays nothing
    std::vector<std::shared_ptr<const Engine::AudioClip>> _clips;

private:
    // one per clip, made at start on this object
    std::vector<Engine::AudioSource*> _source;
    // ring position of the next source to use
    int _currentSource = 0;

public:
    // front door
    // Plays clip on the registered manager; nothing without one or for a number out of range.
    static void PlaySound(int clip, bool skipIfStillPlaying);
    // the stored sound switch
    static bool IsSoundOn();
    // master volume 1 or 0, the switch stored as 1 or 0, and the store written to disk at once
    static void SetSound(bool on);
    // flips the switch; returns the new value
    static bool ToggleSound();
    static bool IsMusicOn();
    // as SetSound, under the music key (it also sets the master volume)
    static void SetMusic(bool on);

    // queries
    static SoundManager* instance() { return Engine::FrontDoor<SoundManager>::Get(); }
    const std::vector<Engine::AudioSource*>& sources() const { return _source; }

    // operations
    void Play(int clip, bool skipIfStillPlaying);

protected:
    // lifecycle
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Kestravel::Core

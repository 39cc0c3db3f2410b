// Brascotto::StorageNotice: tells the player, once, that the browser keeps
// nothing of their progress (no IndexedDB, the site's storage refused, a copy
// refused for its quota), so a lost high score is never a silent surprise.
//
// WATCHING until the storage stops lasting and the flow shows its menus (not
// over the splash or the loading screen); then SHOWING _root, in the current
// language, for ShowTime seconds of unscaled time; then DONE for the rest of
// the run. Outside a browser the storage always lasts and nothing shows.
#pragma once

#include "platform/Component.h"

namespace Engine {
class Stash;
class GameObject;
}  // namespace Engine

namespace Brascotto {

class Main;

class StorageNotice : public Engine::Component {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum class STATE : int { WATCHING = 0, SHOWING = 1, DONE = 2 };

    // scene: shown while the notice is up; the flow it waits on (may be null: no wait)
    Engine::GameObject* _root = nullptr;
    const Main* _main = nullptr;
    // seconds the notice stays up
    float ShowTime = 6;

    STATE state() const { return _state; }
    // the player has been told in this run
    static bool told() { return _told; }
    static void ResetForTests() { _told = false; }

protected:
    void Start() override;
    void Update() override;

private:
    // the storage does not last, and the flow is past its splash and loading
    bool ShouldTell() const;

    STATE _state = STATE::WATCHING;
    float _hideAt = 0;
    static inline bool _told = false;
};

}  // namespace Brascotto

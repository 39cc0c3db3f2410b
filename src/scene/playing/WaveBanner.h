// Brascotto::WaveBanner: a new wave's cut, announced.
//
// When the game starts a wave, the picture of the cut it asks for pops up
// large in the middle of the view, with the count badge when the wave wants
// more than one pizza, holds there for about a second, and then flies and
// shrinks into the chef's bubble, onto the example picture the bubble shows.
// It stands behind the play plane, as the bubble does, so the first pizza of
// the wave flies in front of it.
//
// Its clock is the unscaled frame step, held while the game is paused (time
// scale 0): a slow motion does not stretch it, a pause freezes it.
#pragma once

#include <array>

#include "pizza/PartList.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

namespace Engine {
class Camera;
}

namespace Brascotto {

class Game;
class SpeechBubble;

class WaveBanner : public Engine::Component {
public:
    // HIDDEN: nothing shown; POPPING: growing in the middle; HOLDING: still, full size; FLYING: into the bubble
    enum class STATE : int { HIDDEN = 0, POPPING = 1, HOLDING = 2, FLYING = 3 };

    // scene
    Game* _game = nullptr;
    // the world camera: the middle of its view is where the banner pops up
    Engine::Camera* _camera = nullptr;
    // where it lands: the example picture of the wave's cut
    SpeechBubble* _bubble = nullptr;
    // the cut's picture and the count badge, children of this object
    Engine::SpriteRenderer* _picture = nullptr;
    Engine::SpriteRenderer* _count = nullptr;
    // the soft light behind the picture; it fades as the picture flies
    Engine::SpriteRenderer* _glow = nullptr;
    // by PartList::CONFIGURATION, and by count from FirstCount on
    std::array<Engine::SpritePtr, PartList::TOTAL> Pictures{};
    std::vector<Engine::SpritePtr> Counts;
    int FirstCount = 2;
    // seconds of each phase
    float PopSeconds = 0.18f;
    float HoldSeconds = 0.85f;
    float FlySeconds = 0.4f;
    // the middle of the view, in viewport units (a little above the centre, clear of the bubble)
    Engine::Vector2 ViewPoint{0.5f, 0.56f};

    // queries
    STATE state() const { return _state; }
    bool IsShowing() const { return _state != STATE::HIDDEN; }
    // the cut last announced; NONE before the first
    PartList::CONFIGURATION config() const { return _config; }
    // waves announced since the scene started
    int announced() const { return _announced; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeState(STATE state);
    void Announce();
    // the banner's pose at phase time t of the current state
    void Place();
    // the middle of the view at the banner's depth, and where the example picture stands
    Engine::Vector3 Middle() const;
    bool Target(Engine::Vector3& position, float& scale) const;

    STATE _state = STATE::HIDDEN;
    bool _waveStarted = false;
    float _time = 0;
    PartList::CONFIGURATION _config = PartList::NONE;
    int _announced = 0;
    // the banner's own scale at full size (its object's rest scale)
    Engine::Vector3 _restScale{1, 1, 1};
    float _glowAlpha = 1;
    Engine::ListenerId _listener = 0;
};

}  // namespace Brascotto

/*
 * Turns the flow's state and the scene's objects into at most one sight a frame, logs what
 * changed, and hands out a picture path once a screen has stayed long enough. AfterFrame drives
 * the rest: it compares Sight() with what the last call saw, restarts the count on a change, and
 * asks Settled() only on a frame without one. Settle times are counted in calls, so it has to run
 * once a frame. The scene is only read here.
 */
#include "app/FlowScreens.h"

#include <cmath>
#include <cstdio>

#include "flow/Splash.h"
#include "games_services/GamesServicesOverlay.h"
#include "menus/MenuManager.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "rules/CutExample.h"
#include "rules/CutGuide.h"
#include "rules/Game.h"
#include "rules/SpeechBubble.h"
#include "scene/GameScene.h"
#include "scene/WorldDesign.h"
#include "scene/playing/WaveBanner.h"

namespace Brascotto {

const char* FlowScreens::SightName(SIGHT sight) {
    switch (sight) {
        case SIGHT::NONE:
            return "NONE";
        case SIGHT::LOADING_OVERLAY:
            return "LOADING_OVERLAY";
        case SIGHT::ACHIEVEMENTS:
            return "ACHIEVEMENTS";
        case SIGHT::LEADERBOARDS:
            return "LEADERBOARDS";
        case SIGHT::PLAYING:
            return "PLAYING";
        case SIGHT::WAVE_BANNER:
            return "WAVE_BANNER";
        case SIGHT::GUIDE:
            return "GUIDE";
    }
    return "NONE";
}

// the middle of the pizza as drawn: the middle of its sectors' boxes
static bool DrawnMiddle(const Pizza& pizza, Engine::Vector3& middle) {
    // The mean runs over the slices that have a renderer. With none of them middle stays untouched
    // and the result is false, which also keeps the division from a zero count.
    Engine::Vector3 sum(0);
    int n = 0;
    for (const PizzaSlice* slice : pizza._slices)
        if (slice && slice->_renderer) sum += slice->_renderer->bounds().center, ++n;
    if (n == 0) return false;
    middle = sum / static_cast<float>(n);
    return true;
}

// The order of the tests is the order of priority: what covers the screen comes first, then the
// sights within a game, where the banner wins over the guide and the guide over plain play.
FlowScreens::SIGHT FlowScreens::Sight() const {
    if (const GamesServicesOverlay* overlay = _scene.overlay; overlay && overlay->IsOpen())
        return overlay->page() == GamesServicesOverlay::PAGE::LEADERBOARDS ? SIGHT::LEADERBOARDS : SIGHT::ACHIEVEMENTS;
    if (const MenuManager* menus = _scene.menus; menus && menus->_loading && menus->_loading->activeInHierarchy())
        return SIGHT::LOADING_OVERLAY;
    const Game* game = _scene.game;
    if (_scene.main->state() != Main::STATE::SHOWING_GAME || !game || game->state() != Game::STATE::IDLE)
        return SIGHT::NONE;
    if (const WaveBanner* banner = _scene.screen.waveBanner; banner && banner->state() == WaveBanner::STATE::HOLDING)
        return SIGHT::WAVE_BANNER;
    Engine::Vector3 top;
    if (GuidedPizzaAtTop(top)) return SIGHT::GUIDE;
    bool asked = false;
    if (const SpeechBubble* bubble = game->_speechBubble)
        for (const CutExample* example : bubble->_examples)
            if (example && example->gameObject().activeInHierarchy()) asked = true;
    if (!asked) return SIGHT::NONE;
    // high enough to show whole, above the chef, and inside the view's sides; the throws rise
    // from the view's bottom edge, which a view narrower than the design's lowers
    constexpr float Margin = 3;
    // How far the view's bottom edge lies from the design's, negative when it is lower. With the
    // edge 2 units below -HalfHeight the lift is -2, and a pizza drawn at y = 1 is tested as if at
    // y = 3.
    const float lift =
        _scene.worldCamera
            ? _scene.worldCamera->ViewportToWorldPoint({0.5f, 0, World::CameraDistance}).y + World::HalfHeight
            : 0.0f;
    for (const Pizza* pizza : game->spawnedPizzas()) {
        Engine::Vector3 middle;
        if (!pizza || pizza->state() != Pizza::STATE::IDLE || !DrawnMiddle(*pizza, middle)) continue;
        const Engine::Vector3 p = middle - Engine::Vector3(0, lift, 0);
        if (p.y > 0 && p.y < World::HalfHeight - Margin && std::abs(p.x) < World::HalfWidth - Margin)
            return SIGHT::PLAYING;
    }
    return SIGHT::NONE;
}

// True while the guided pizza moves slowly in the upper half. Use middle only on true: it may have
// been written even when the height test fails.
bool FlowScreens::GuidedPizzaAtTop(Engine::Vector3& middle) const {
    const CutGuide* guide = _scene.screen.cutGuide;
    if (!guide || guide->state() != CutGuide::STATE::GUIDING || !guide->pizza()) return false;
    const Pizza& pizza = *guide->pizza();
    if (pizza.Parts.empty() || !pizza.Parts[0] || !pizza.Parts[0]->Body) return false;
    // slow near the top: a script reading the position has time to cut there
    constexpr float TopSpeed = 4;
    // The absolute value lets both the end of the rise and the start of the fall count.
    if (std::abs(pizza.Parts[0]->Body->velocity.y) > TopSpeed) return false;
    return DrawnMiddle(pizza, middle) && middle.y > 0;
}

void FlowScreens::LogSight(SIGHT sight) const {
    Engine::Log::Line(std::string("screen: ") + SightName(sight));
    Engine::Vector3 middle;
    if (sight != SIGHT::GUIDE || !_scene.worldCamera || !GuidedPizzaAtTop(middle)) return;
    // Screen points count y from the bottom and the log line from the top. In a window 720 high a
    // y of 500.4 becomes 219.6 and is logged as 220.
    const Engine::Vector3 at = _scene.worldCamera->WorldToScreenPoint(middle);
    char line[64];
    std::snprintf(line, sizeof line, "pizza at %d %d", static_cast<int>(std::lround(at.x)),
                  static_cast<int>(std::lround(static_cast<float>(Engine::Screen::height()) - at.y)));
    Engine::Log::Line(line);
}

bool FlowScreens::Settled() const {
    // A sight decides over the flow's state here, so an overlay shown during the splash does not
    // wait for the logo.
    if (_lastSight != SIGHT::NONE) {
        const bool brief = _lastSight == SIGHT::LOADING_OVERLAY || _lastSight == SIGHT::PLAYING ||
                           _lastSight == SIGHT::WAVE_BANNER || _lastSight == SIGHT::GUIDE;
        return _framesInState >= (brief ? BriefSettleFrames : SettleFrames);
    }
    // the splash is seen at its best once the logo has flown in
    if (_last == Main::STATE::SHOWING_SPLASH && _scene.splash) return _scene.splash->logoLanded();
    return _framesInState >= SettleFrames;
}

std::string FlowScreens::AfterFrame() {
    const Main::STATE state = _scene.main->state();
    const SIGHT sight = Sight();
    // _seen makes the first call count as a change even if the flow is still in LIMBO, the value
    // _last starts with.
    if (!_seen || state != _last) {
        _seen = true;
        _last = state;
        _lastSight = sight;
        _framesInState = 0;
        _takenInVisit = 0;
        Engine::Log::Line(std::string("flow: ") + Main::StateName(state));
        if (sight != SIGHT::NONE) LogSight(sight);
        return {};
    }
    // A new sight within the same state restarts the count but keeps _takenInVisit, so a sight
    // that comes back is logged again without a second picture.
    if (sight != _lastSight) {
        _lastSight = sight;
        _framesInState = 0;
        if (sight != SIGHT::NONE) LogSight(sight);
        return {};
    }
    // each screen once a visit of its state: a game shows pizza after pizza
    const unsigned bit = 1u << static_cast<int>(sight);
    // The enum's value is the bit's place: PLAYING is 4, so its bit is 16. This relies on the
    // values staying small and distinct.
    if (_takenInVisit & bit) return {};
    ++_framesInState;
    if (!Settled()) return {};
    _takenInVisit |= bit;
    char number[16];
    // The number rises only when a path is handed out, so pictures are numbered from 01 without
    // gaps. The 0 in the format keeps names in order up to 99.
    std::snprintf(number, sizeof number, "%02d", ++_screens);
    return _folder + "/" + number + "-" + (sight != SIGHT::NONE ? SightName(sight) : Main::StateName(state)) + ".png";
}

}  // namespace Brascotto

// Builds the playing screen's furniture around the play plane and wires it into the game session.
//
//   Texts                    the texts tables and the game's fonts (wakes before any label starts)
//   Kitchen Wall             tiles far behind the play plane, wider and taller than any view
//   Pile Corner              kept at the bottom of the world view at the piles' depth
//     Counter                the wooden worktop the piles stand on
//   Box Pile                 kept at the view's bottom-left corner at the piles' depth, scaled so a
//                            full pile stays below the top bar; BoxManager: the piles (built at its
//                            wake), "Pile Root", "Falling Box" (ShownBelowTopBar: shown only
//                            clear of the top bar)
//   Chef Corner              kept at the bottom of the world view, just behind the play plane
//     Chef                   the chef, in the lower right
//     Speech Bubble          SpeechBubble
//       Big Bubble           the get-ready messages: its sprite and a label (text and shadow)
//       Small Bubble         remarks and the pizza bubble: its sprite, a label, the nine
//                            cut examples and the count badges 2..9
//   under the HUD (layer 5, the UI camera):
//     Top Left               anchored to the view's top-left corner
//       Lives                three pizza icons over their empty places
//       Slow Motion          the slow-motion display, hidden: a clock whose hand turns, the countdown
//     Flash                  a red frame over the whole view, clear at rest
//     Slow Motion Message, Bonus Message   labels bumped from nothing to full size and back
//
// The chef, the bubbles and the piles stand behind the play plane, so a
// pizza flying past is always drawn in front of them.
#pragma once

#include "platform/Math.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Kestravel::Language {
class Texts;
}
namespace Kestravel::Tools::Motion {
class Rotator;
}
class Bumper;
class Flasher;
namespace Kestravel::UI {
class FitToView;
}

namespace Brascotto {

namespace PlayingScreenLayout {
// the bubbles' bodies (without their tails), in the play plane's units
constexpr Engine::Vector2 BigBubbleSize{9.8f, 3.2f};
constexpr Engine::Vector2 SmallBubbleSize{7.0f, 3.0f};
// the least room a bubble's text leaves to its body's rim on every side
constexpr float BubblePadding = 0.25f;
// a message label's scale at the height of its bump
constexpr float MessagePeak = 2.8f * 1.15f;
}  // namespace PlayingScreenLayout

class BoxManager;
class Game;
class ShownBelowTopBar;
class Lives;
class SpeechBubble;
class TurnHint;

struct PlayingScreen {
    Kestravel::Language::Texts* texts = nullptr;
    BoxManager* boxes = nullptr;
    // on the falling box; the top-left corner is one of its HUD pieces, the caller adds the rest
    ShownBelowTopBar* fallingBox = nullptr;
    Lives* lives = nullptr;
    SpeechBubble* speechBubble = nullptr;
    Engine::SpriteRenderer* chef = nullptr;
    ::Flasher* flasher = nullptr;
    // the flasher's sprite
    Engine::SpriteRenderer* flash = nullptr;
    Kestravel::Tools::Motion::Rotator* slowMoRotator = nullptr;
    // the rotator's parent: the whole slow-motion display
    Engine::GameObject* slowMoDisplay = nullptr;
    Engine::TextMesh* slowMoTimer = nullptr;
    ::Bumper* slowMoMessage = nullptr;
    ::Bumper* bonusMessage = nullptr;
    // the top-left corner (the lives), scaled to the view's width
    Kestravel::UI::FitToView* topLeft = nullptr;
    // the note, once a game on a phone held upright, that turning it gives a bigger view
    TurnHint* turnHint = nullptr;
};

// Builds the furniture and sets every scene field of `game` that belongs to
// it: _boxManager, _flasher, _slowMoRotator, _speechBubble, _livesUI,
// _slowMoMessage, _bonusMessage and _slowMoTimer. The HUD parts hang from
// `hud`, which sits at the UI camera's origin on the UI layer.
PlayingScreen BuildPlayingScreen(Engine::Scene& scene, Game& game, Engine::Camera& worldCamera,
                                 Engine::Camera& uiCamera, Engine::Transform& hud);

}  // namespace Brascotto

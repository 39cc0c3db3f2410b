// The pieces every menu screen is built from: texts, labels in the current
// language, buttons that press down visibly, and screen alignment.
//
// A button is one object on the UI layer with its box collider and its Touch:
//   <name>                 Touch, BoxCollider (the face's size), layer 5
//     Shadow               a dark patch that stays put under the face
//     Graphic              the Touch's graphic container, pressed down and in
//       Face               the rounded panel
//       Label / Icon       the text (a MultiLanguageText with text and shadow) or a picture
#pragma once

#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"
#include "scene/menus/MenuArt.h"
#include "screen/AlignToCamera.h"
#include "screen/FitToView.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
class TextMesh;
class Transform;
}  // namespace Engine
namespace Kestravel::UI {
class Touch;
}

namespace Brascotto::MenuKit {

using TEXTS = Kestravel::Language::Texts::TEXTS;
using H = Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL;
using V = Kestravel::UI::AlignToCamera::ALIGN_VERTICAL;

// ---- colours of the menus' words
constexpr Engine::Color Cream{1, 0.95f, 0.82f, 1};
constexpr Engine::Color Gold{1, 0.83f, 0.3f, 1};
constexpr Engine::Color InkShadow{0.08f, 0.03f, 0.01f, 0.75f};
constexpr Engine::Vector3 InkShadowOffset{0.06f, -0.06f, 0.01f};

// ---- the UI camera's view: 18 units high, 24 (4:3) to 43 (2.4:1) wide
// A picture scaled to this covers the view at every aspect up to 2.4:1 even
// under a menu scaled down to 0.45 to fit a narrow view (FitToView).
constexpr Engine::Vector3 FullView{96, 40, 1};

Engine::SpriteRenderer& Sprite(Engine::GameObject& o, Engine::SpritePtr sprite, int order);
// a picture on an object of its own
Engine::SpriteRenderer& Picture(Engine::Scene& scene, const char* name, Engine::Transform& parent,
                                Engine::Vector3 position, Engine::SpritePtr sprite, int order);
// a fixed text (not from the texts file) and its shadow; a caller that asks for the
// shadow writes its words itself, otherwise it follows the text (TextShadow)
Engine::TextMesh& Text(Engine::Scene& scene, const char* name, Engine::Transform& parent, Engine::Vector3 position,
                       float size, Engine::Color color, int order, Engine::TextMesh** shadowOut = nullptr);
// a text of the texts file in the current language, with its shadow
Kestravel::Language::MultiLanguageText& Label(Engine::Scene& scene, const char* name, Engine::Transform& parent,
                                              Engine::Vector3 position, TEXTS content, Engine::Color color, int order);

struct ButtonSpec {
    const char* name = "Button";
    // the Touch::ID
    int id = 0;
    Engine::Vector3 position{0, 0, 0};
    Engine::Vector2 size{1, 1};
    MenuArt::Tone tone = MenuArt::Tone::PLAIN;
    // a label from the texts file; NONE for none
    TEXTS label = TEXTS::NONE;
    // a picture on the face (left of the label when both are given); may be null
    Engine::SpritePtr icon;
    // the sound manager's clips played on press and release
    int downSound = -1;
    int upSound = -1;
};
// a button drawn from `order` up to order + 4
Kestravel::UI::Touch& Button(Engine::Scene& scene, Engine::Transform& parent, const ButtonSpec& spec, int order);

// ---- fitting furniture to any screen (see FitToView)
using Fitter = Kestravel::UI::FitToView;
using Arrangement = Fitter::Arrangement;
using Place = Fitter::Place;
using Obstacle = Fitter::Obstacle;
// the box of `size` around `centre`
Fitter::Rect BoxAround(Engine::Vector2 centre, Engine::Vector2 size);
// the union of two boxes
Fitter::Rect Union(const Fitter::Rect& a, const Fitter::Rect& b);
// keeps `container` inside the camera's view in the best of its arrangements, clear of `keepClear`
Fitter& FitToScreen(Engine::GameObject& container, Engine::Camera& camera, std::vector<Arrangement> arrangements,
                    std::vector<Obstacle> keepClear = {}, std::vector<Fitter::Yielding> yield = {});
// what another fitter's content covers, as something to keep clear of (fitted now)
Obstacle Covering(Fitter& other);

}  // namespace Brascotto::MenuKit

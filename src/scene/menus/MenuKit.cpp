/*
 * Assembles menu furniture as scene objects whose components are already wired together. Pictures
 * and texts go onto the UI sorting layer, so the order arguments decide what covers what, and a
 * composite piece takes several consecutive orders. A text comes with a shadow mesh, a label hands
 * both meshes to the component that translates them, and a button stacks shadow, face, icon and
 * label under one touchable object. The remaining functions compute boxes and hand them, with
 * arrangements and obstacles, to the component that fits a container to the camera's view.
 */
#include "scene/menus/MenuKit.h"

#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "scene/WorldDesign.h"
#include "scene/playing/TextShadow.h"

namespace Brascotto::MenuKit {

using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector3;
namespace SortingLayer = World::SortingLayer;

namespace {

// a pressed face sinks this far and shrinks to this, onto its shadow
constexpr Vector3 PressedShift{0.04f, -0.12f, 0};
constexpr Vector3 PressedScale{0.94f, 0.92f, 1};
// The pressed shift stops 0.02 and 0.04 units short of this one, so a pressed face lies almost
// exactly over its shadow.
constexpr Vector3 ShadowShift{0.06f, -0.16f, 0.02f};
// the icon's height on a face, of the face's height
constexpr float IconShare = 0.7f;
// raster size of the menus' glyphs: sharp at 1080 lines
constexpr int GlyphPixels = 72;

// The glyphs' raster size is the same for every text; only characterSize changes how large the
// words appear.
Engine::TextMesh& BareText(Scene& scene, const char* name, Transform& parent, Vector3 position, float size,
                           Engine::Color color, int order) {
    GameObject& o = scene.CreateObject(name, &parent, position);
    auto& t = o.AddComponent<Engine::TextMesh>();
    t.font = Engine::Font::Default();
    t.fontSize = GlyphPixels;
    t.characterSize = size;
    t.color = color;
    t.sortingLayerName = SortingLayer::UI;
    t.sortingOrder = order;
    return t;
}

}  // namespace

Engine::SpriteRenderer& Sprite(GameObject& o, Engine::SpritePtr sprite, int order) {
    auto& r = o.AddComponent<Engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingLayerName = SortingLayer::UI;
    r.sortingOrder = order;
    return r;
}

Engine::SpriteRenderer& Picture(Scene& scene, const char* name, Transform& parent, Vector3 position,
                                Engine::SpritePtr sprite, int order) {
    return Sprite(scene.CreateObject(name, &parent, position), std::move(sprite), order);
}

// The shadow is a child of the text, so it moves, scales and hides with it. The pair takes two
// orders, the shadow at order and the text at order + 1.
Engine::TextMesh& Text(Scene& scene, const char* name, Transform& parent, Vector3 position, float size,
                       Engine::Color color, int order, Engine::TextMesh** shadowOut) {
    Engine::TextMesh& text = BareText(scene, name, parent, position, size, color, order + 1);
    Engine::TextMesh& shadow = BareText(scene, "Shadow", text.transform(), InkShadowOffset, size, InkShadow, order);
    if (shadowOut) {
        *shadowOut = &shadow;
    } else {
        // nobody writes the shadow: it follows its text, whatever writes that later
        auto& follow = shadow.gameObject().AddComponent<TextShadow>();
        follow._text = &text;
        follow._shadow = &shadow;
    }
    return text;
}

Kestravel::Language::MultiLanguageText& Label(Scene& scene, const char* name, Transform& parent, Vector3 position,
                                              TEXTS content, Engine::Color color, int order) {
    GameObject& o = scene.CreateObject(name, &parent, position);
    auto& label = o.AddComponent<Kestravel::Language::MultiLanguageText>();
    label._content = content;
    Engine::TextMesh* shadow = nullptr;
    Engine::TextMesh& text = Text(scene, "Text", o.transform(), {0, 0, 0}, 1, color, order, &shadow);
    // Both meshes are listed because Text, asked for the shadow, adds nothing that would copy the
    // words to it. The text is built at size 1, so callers resize a label by scaling its object.
    label._text = {&text, shadow};
    return label;
}

// The drawing orders are the shadow at order, the face at + 1, the icon at + 2, the label's shadow
// at + 3 and its words at + 4. Collider and Touch sit on the outer object while only Graphic is
// pressed, so the hit area keeps its size and the shadow its place.
Kestravel::UI::Touch& Button(Scene& scene, Transform& parent, const ButtonSpec& spec, int order) {
    GameObject& o = scene.CreateObject(spec.name, &parent, spec.position);
    auto& collider = o.AddComponent<Engine::BoxCollider>();

    Picture(scene, "Shadow", o.transform(), ShadowShift, MenuArt::ButtonShadow(spec.size), order);
    GameObject& graphic = scene.CreateObject("Graphic", &o.transform());
    auto& face =
        Picture(scene, "Face", graphic.transform(), {0, 0, 0}, MenuArt::ButtonFace(spec.tone, spec.size), order + 1);
    // the hit area is the face as drawn, whose picture is a whole number of pixels
    const Engine::Vector2 drawn = face.sprite ? face.sprite->worldSize() : spec.size;
    collider.size = Vector3(drawn.x, drawn.y, 0.5f);
    // On a face of 7.4 by 1.8 the icon is 1.26 high. Beside a label its centre lies at -3.7 + 0.99
    // = -2.71, and the label moves right by 0.81 to make room.
    const float iconSize = spec.size.y * IconShare;
    float labelX = 0;
    if (spec.icon) {
        // alone, the icon sits in the middle; with a label, at the left end
        const float iconX = spec.label == TEXTS::NONE ? 0 : -spec.size.x / 2 + spec.size.y * 0.55f;
        // One factor, taken from the picture's height, scales both axes and keeps its proportions;
        // the picture's height must not be zero.
        Picture(scene, "Icon", graphic.transform(), {iconX, 0, -0.01f}, spec.icon, order + 2)
            .transform()
            .SetLocalScale({iconSize / spec.icon->worldSize().y, iconSize / spec.icon->worldSize().y, 1});
        labelX = spec.label == TEXTS::NONE ? 0 : spec.size.y * 0.45f;
    }
    if (spec.label != TEXTS::NONE)
        Label(scene, "Label", graphic.transform(), {labelX, 0, -0.02f}, spec.label, Cream, order + 3);

    auto& touch = o.AddComponent<Kestravel::UI::Touch>();
    touch.ID = spec.id;
    touch.DownSound = spec.downSound;
    touch.UpSound = spec.upSound;
    touch.GraphicContainer = &graphic.transform();
    touch.DownScale = PressedScale;
    touch.DownTranslation = PressedShift;
    // This comes last because it reaches only the children that exist by now; a child added later
    // needs its layer set separately.
    o.SetLayerRecursively(World::UiLayer);
    return touch;
}

Fitter::Rect BoxAround(Engine::Vector2 centre, Engine::Vector2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// The result also takes in any gap between the two boxes. For the logo, a banner from (-6.3, -1.6)
// to (6.3, 1) and an emblem from (-6.35, -1.9) to (-3.05, 1.3) give (-6.35, -1.9) to (6.3, 1.3).
Fitter::Rect Union(const Fitter::Rect& a, const Fitter::Rect& b) {
    return {glm::min(a.low, b.low), glm::max(a.high, b.high)};
}

// The fitter is returned so that a caller can adjust it further, as the logo does with Margin and
// Pin.
Fitter& FitToScreen(GameObject& container, Engine::Camera& camera, std::vector<Arrangement> arrangements,
                    std::vector<Obstacle> keepClear, std::vector<Fitter::Yielding> yield) {
    auto& fit = container.AddComponent<Fitter>();
    fit._camera = &camera;
    fit.Arrangements = std::move(arrangements);
    fit.KeepClear = std::move(keepClear);
    fit.Yield = std::move(yield);
    return fit;
}

// The obstacle holds a reference to the other fitter, which must outlive every copy of it.
Obstacle Covering(Fitter& other) {
    // hidden or not: it shows with the content that keeps clear of it
    return [&other](Fitter::Rect& r) {
        // Fitting first makes the box current whichever of the two fitters runs earlier.
        other.Fit();
        r = other.fitted();
        return true;
    };
}

}  // namespace Brascotto::MenuKit

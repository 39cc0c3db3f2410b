// The pieces the menu screens' builders share (MenuBuilding.h).
#include "scene/menus/MenuBuilding.h"

#include "platform/Backdrop.h"
#include "scene/WorldDesign.h"
#include "scene/menus/TextWidthLimit.h"

namespace Brascotto::MenuBuilding {

// The component sits on the ui object itself, so it comes and goes with the menu's visuals.
// Whatever must keep moving needs an order above the one given: the loading overlay passes 80, the
// order of its own dimming, so the dim is part of the still picture while the spinner at 81 turns
// over it.
void HoldBehind(Transform& ui, Engine::Camera& uiCamera, int order) {
    auto& backdrop = ui.gameObject().AddComponent<Engine::Backdrop>();
    backdrop.camera = &uiCamera;
    backdrop.sortingLayerName = World::SortingLayer::UI;
    backdrop.sortingOrder = order;
}

ButtonSpec Clicking(const char* name, int id, Vector3 position, Vector2 size, Tone tone, TEXTS label,
                    Engine::SpritePtr icon, int upSound) {
    ButtonSpec spec;
    spec.name = name;
    spec.id = id;
    spec.position = position;
    spec.size = size;
    spec.tone = tone;
    spec.label = label;
    spec.icon = std::move(icon);
    spec.downSound = SoundClips::BUTTON_DOWN;
    spec.upSound = upSound;
    return spec;
}

// The menu keeps a pointer to the button, so the button has to stay alive as long as the menu uses
// its list. The same reference comes back, which lets a caller wrap a Button call in this one.
Touch& Add(MenuBase& menu, Touch& button) {
    menu._buttons.push_back(&button);
    return button;
}

void DimView(Scene& scene, Transform& ui, int order) {
    Picture(scene, "Dim", ui, {0, 0, 1}, MenuArt::Dim(), order).transform().SetLocalScale(FullView);
}

// The object is returned so that OnBoard can tie it to one arrangement.
GameObject& Board(Scene& scene, Transform& ui, Vector3 position, Vector2 size, int order, const char* name) {
    return Picture(scene, name, ui, position + Vector3(0, 0, 0.5f), MenuArt::Board(size), order).gameObject();
}

// Only the box and the board are set here; the places are left for the caller to add. A centre of
// (0, -1) with a size of 8.4 by 10 gives a box from (-4.2, -6) to (4.2, 4).
Arrangement OnBoard(GameObject& board, Vector3 centre, Vector2 size) {
    Arrangement a;
    a.box = BoxAround(Vector2(centre), size);
    a.only = {&board};
    return a;
}

Place At(Transform& t, Vector3 position, float scale) { return {&t, position, Vector3(scale, scale, 1)}; }
Place At(Touch& b, Vector3 position, float scale) { return At(b.transform(), position, scale); }

Kestravel::Language::MultiLanguageText& Title(Scene& scene, Transform& ui, Vector3 position, TEXTS text, int order) {
    auto& label = Label(scene, "Title", ui, position, text, Gold, order);
    // the table's size is a button's for most rows: titles are drawn larger
    label.gameObject().transform().SetLocalScale({TitleSize, TitleSize, 1});
    return label;
}

void Words(Engine::TextMesh& text, const std::string& words) {
    text.SetText(words);
    // Text creates the shadow as the text's first child, and this relies on it. Without a child,
    // or with a first child that has no TextMesh, only the text itself is written.
    if (Engine::Transform* child = text.transform().childCount() > 0 ? text.transform().GetChild(0) : nullptr)
        if (auto* shadow = child->gameObject().GetComponent<Engine::TextMesh>()) shadow->SetText(words);
}

Engine::TextMesh& Aligned(Scene& scene, const char* name, Transform& parent, Vector3 position, float size, Color color,
                          int order, Engine::TextAnchor anchor, Engine::TextMesh** shadowOut) {
    // Asking for the shadow here keeps Text from adding a TextShadow, even when the caller passes
    // no shadowOut. Later words therefore have to be written to both meshes, through Words or the
    // pointer handed out.
    Engine::TextMesh* shadow = nullptr;
    Engine::TextMesh& text = Text(scene, name, parent, position, size, color, order, &shadow);
    text.anchor = shadow->anchor = anchor;
    const auto alignment =
        anchor == Engine::TextAnchor::MiddleRight ? Engine::TextAlignment::Right : Engine::TextAlignment::Left;
    text.alignment = shadow->alignment = alignment;
    if (shadowOut) *shadowOut = shadow;
    return text;
}

Kestravel::Language::MultiLanguageText& AlignedLabel(Scene& scene, const char* name, Transform& parent,
                                                     Vector3 position, TEXTS content, Color color, int order,
                                                     float scale, Engine::TextAnchor anchor) {
    auto& label = Label(scene, name, parent, position, content, color, order);
    label.transform().SetLocalScale({scale, scale, 1});
    const auto alignment =
        anchor == Engine::TextAnchor::MiddleRight ? Engine::TextAlignment::Right : Engine::TextAlignment::Left;
    // The list holds the text and its shadow; both need the same anchor or they would drift apart.
    for (Engine::TextMesh* t : label._text) {
        t->anchor = anchor;
        t->alignment = alignment;
    }
    return label;
}

Counters CounterRow(Scene& scene, Transform& ui, float y, int order) {
    Counters made;
    constexpr int Shares[] = {8, 4, 2, 1};
    constexpr float Xs[] = {-5.4f, -1.8f, 1.8f, 5.4f};
    for (std::size_t i = 0; i < 4; ++i) {
        // Icon and number hang under one group so that Square can move them together. The icon
        // spans -1.45 to -0.05 and the number 0.15 to at most 1.95, which is 3.4 units of the 3.6
        // between neighbouring groups.
        GameObject& group = scene.CreateObject("Counter Group", &ui, {Xs[i], y, 0});
        made.group[i] = &group.transform();
        Picture(scene, "Counter Icon", group.transform(), {-0.75f, 0, 0}, MenuArt::PizzaShare(Shares[i], 1.4f), order);
        Engine::TextMesh& text =
            Text(scene, "Counter", group.transform(), {0.15f, 0, 0}, 0.9f, Cream, order + 1, &made.shadow[i]);
        // Anchored at its left end, a growing number extends away from the icon.
        text.anchor = made.shadow[i]->anchor = Engine::TextAnchor::MiddleLeft;
        Words(text, "0");
        auto& limit = text.gameObject().AddComponent<TextWidthLimit>();
        limit._text = &text;
        limit.MaxWidth = CounterWidth;
        made.text[i] = &text;
    }
    return made;
}

}  // namespace Brascotto::MenuBuilding

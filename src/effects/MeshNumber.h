// Kestravel::UI::MeshNumber: an int shown with one digit mesh per place.
//
// At its start it makes MaxDigits child objects ("0", "1", ...) with a mesh
// filter and a mesh renderer drawing Material, at its own world position, at
// world scale Scale and world rotation MeshRotation, and lays them out
// (NumberLayout); every SetNumber() lays them out again, even for the value
// already shown. Place 0 shows Prefix when there is one; the digits of the
// value's magnitude (no sign glyph exists) fill the places after it, and a
// value longer than the free places shows its leading digits. Its rule: the
// glyphs run along the chosen axis of their own, each centred half its width
// (mesh size on that axis plus Spacing) before the running offset, towards
// the negative end with ReverseDirection; CENTER alignment then shifts the
// row by half its length less the last glyph's width.
#pragma once

#include <array>
#include <vector>

#include "effects/NumberLayout.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"

namespace Kestravel::UI {

class MeshNumber : public Engine::Component {
public:
    enum class ALIGNMENT : int { CENTER = 0, LEFT = 1 };
    enum class AXIS : int { X = 0, Y = 1, Z = 2 };
    enum class STATE : int { LIMBO = 0, READY = 1 };

    // scene
    // shown in place 0 when set
    Engine::MeshPtr Prefix;
    // drawn by every glyph; may be null
    Engine::MaterialPtr Material;
    // the glyphs of "0" to "9"; a missing one leaves its places empty
    std::array<Engine::MeshPtr, 10> Numbers;
    // places made at the start, the prefix's included; later changes have no effect
    int MaxDigits = 10;
    // world scale of every glyph object
    Engine::Vector3 Scale{1, 1, 1};
    // added to every glyph's size along the layout axis
    float Spacing = 0.1f;
    // world Euler angles (degrees) of every glyph object
    Engine::Vector3 MeshRotation{0, 0, 0};
    // lay the glyphs out towards the negative end of the axis
    bool ReverseDirection = false;
    ALIGNMENT _alignment = ALIGNMENT::LEFT;
    AXIS _translationAxis = AXIS::X;

private:
    // the places, made at the start, each with its mesh filter
    NumberLayout<Engine::MeshFilter, Engine::MeshPtr, &Engine::MeshFilter::mesh> _places;

public:
    // scene: the value shown first
    int _value = 0;

private:
    STATE _state = STATE::LIMBO;
    bool _set = false;

public:
    // requests
    // asks for a layout of number, also when it is the value shown
    void SetNumber(int number);

    // queries
    int value() const { return _value; }
    STATE state() const { return _state; }
    const std::vector<Engine::MeshFilter*>& filters() const { return _places.holders(); }

protected:
    // lifecycle
    void Start() override;
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void Layout();
};

}  // namespace Kestravel::UI

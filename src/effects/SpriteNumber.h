// Kestravel::UI::SpriteNumber: an int shown with one digit sprite per place.
//
// At its start it makes MaxDigits child objects ("0", "1", ...) with a
// sprite renderer each, at its own world pose and at world scale Scale, and
// lays them out (NumberLayout); after that a layout happens only when
// SetNumber() brings a different value. Place 0 shows Prefix when there is
// one; the digits fill the places after it and a value longer than the free
// places shows its leading digits. Its rule: neighbouring glyph centres are
// half the sum of their widths (sprite width plus Spacing) apart along its
// own x axis, glyph 0 at the origin, or, CENTER aligned, the row is shifted
// so the first and last centres sit symmetrically about it. There is no glyph
// for a minus sign: a negative value shows its digits without one.
#pragma once

#include <array>
#include <vector>

#include "effects/NumberLayout.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

namespace Kestravel::UI {

class SpriteNumber : public Engine::Component {
public:
    enum class ALIGNMENT : int { CENTER = 0, LEFT = 1 };
    enum class STATE : int { LIMBO = 0, READY = 1 };

    // scene
    // shown in place 0 when set
    Engine::SpritePtr Prefix;
    // the glyphs of "0" to "9"; a missing one leaves its places empty
    std::array<Engine::SpritePtr, 10> Numbers;
    // places made at the start, the prefix's included; later changes have no effect
    int MaxDigits = 10;
    // world scale of every glyph object
    Engine::Vector3 Scale{1, 1, 1};
    // added to every glyph's width
    float Spacing = 0;
    Engine::Color Colour = Engine::Color::White();
    ALIGNMENT _alignment = ALIGNMENT::CENTER;

private:
    // the places, made at the start, each with its renderer
    NumberLayout<Engine::SpriteRenderer, Engine::SpritePtr, &Engine::SpriteRenderer::sprite> _places;

public:
    // scene: the value shown first
    int _value = 0;
    // scene: the drawing order of every glyph
    int _orderInLayer = 0;

private:
    STATE _state = STATE::LIMBO;
    bool _set = false;
    bool _updateColour = false;

public:
    // requests
    // asks for a layout when number differs from the value shown
    void SetNumber(int number);
    // asks that Colour be applied to every glyph again
    void UpdateColour() { _updateColour = true; }

    // queries
    int value() const { return _value; }
    STATE state() const { return _state; }
    const std::vector<Engine::SpriteRenderer*>& sprites() const { return _places.holders(); }

protected:
    // lifecycle
    void Start() override;
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void Layout();
    void ApplyColour();
};

}  // namespace Kestravel::UI

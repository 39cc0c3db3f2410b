#include "effects/SpriteNumber.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Kestravel::UI {

void SpriteNumber::SetNumber(int number) {
    // An equal value costs no layout; the first one is still drawn because Start raises _set
    // itself.
    if (number == _value) return;
    _value = number;
    _set = true;
}

void SpriteNumber::Start() {
    _places.MakePlaces(*this, MaxDigits, Scale, [this](Engine::GameObject& digit) -> Engine::SpriteRenderer& {
        auto& renderer = digit.AddComponent<Engine::SpriteRenderer>();
        renderer.sortingOrder = _orderInLayer;
        return renderer;
    });
    _set = true;
    ChangeState(STATE::READY);
}

void SpriteNumber::Update() {
    switch (_state) {
        case STATE::LIMBO:
            break;
        case STATE::READY:
            if (_set) {
                // a pending colour request waits: the layout colours every glyph anyway
                _set = false;
                Layout();
            } else if (_updateColour) {
                _updateColour = false;
                ApplyColour();
            }
            break;
    }
}

void SpriteNumber::ChangeState(STATE state) { _state = state; }

namespace {

// Neighbouring glyph centres half the sum of their widths apart along the
// number's own x axis, glyph 0 at the origin.
struct CentreToCentre {
    const SpriteNumber& number;

    float Width(const Engine::SpritePtr& sprite) const { return (sprite ? sprite->worldSize().x : 0) + number.Spacing; }
    void Place(Engine::Transform& t, std::size_t k, float w, NumberRow& row) const {
        if (k == 0) {
            row.sum += w;
            return;
        }
        const float gap = (w + row.previous) / 2;
        row.offset += gap;
        row.sum += gap;
        t.Translate({row.offset * number.Scale.x, 0, 0}, Engine::Space::Self);
    }
    void Shift(Engine::Transform& t, float back) const {
        t.Translate({-back * number.Scale.x, 0, 0}, Engine::Space::Self);
    }
};

}  // namespace

void SpriteNumber::Layout() {
    // every place takes the colour, shown or not
    ApplyColour();
    _places.Lay(_value, Prefix, Numbers, _alignment == ALIGNMENT::CENTER, CentreToCentre{*this});
}

void SpriteNumber::ApplyColour() {
    for (Engine::SpriteRenderer* renderer : _places.holders()) renderer->color = Colour;
}

}  // namespace Kestravel::UI

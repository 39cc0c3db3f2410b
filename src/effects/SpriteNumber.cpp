/*
 * Shows an integer as a row of sprites, one child object per place. Start builds the places once
 * and asks for the first layout; from then on SetNumber and UpdateColour only raise flags, which
 * Update serves one at a time with layout first. Layout reuses the same children, so changing the
 * number creates no objects.
 */
#include "effects/SpriteNumber.h"

#include <string>

#include "effects/DecimalText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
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
    Engine::Transform& self = transform();
    const int places = MaxDigits > 0 ? MaxDigits : 0;
    _digits.reserve(static_cast<std::size_t>(places));
    _sprites.reserve(static_cast<std::size_t>(places));
    for (int i = 0; i < places; ++i) {
        Engine::GameObject& digit = gameObject().scene().CreateObject(std::to_string(i));
        digit.SetLayer(gameObject().layer());
        auto& renderer = digit.AddComponent<Engine::SpriteRenderer>();
        renderer.sortingOrder = _orderInLayer;
        digit.transform().SetPositionAndRotation(self.position(), self.rotation());
        digit.transform().SetLocalScale(Scale);
        // Parented only after pose and scale are set, so those values are taken in world terms.
        digit.transform().SetParent(&self, true);
        _digits.push_back(&digit);
        _sprites.push_back(&renderer);
    }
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

float SpriteNumber::Width(const Engine::SpritePtr& sprite) const {
    return (sprite ? sprite->worldSize().x : 0) + Spacing;
}

void SpriteNumber::Layout() {
    const DecimalText text(_value);
    const std::string_view chars = text.view();
    std::size_t c = 0;
    float offset = 0, sum = 0;
    // widths of the glyph before this one and of the last one shown
    float previous = 0, last = 0;
    for (std::size_t k = 0; k < _sprites.size(); ++k) {
        Engine::SpriteRenderer& renderer = *_sprites[k];
        renderer.color = Colour;
        if (c >= chars.size()) {
            // Places left over from a longer number are blanked: going from 120 to 7 clears two.
            renderer.sprite = nullptr;
            continue;
        }
        if (k == 0 && Prefix) {
            // The prefix uses up a place but no character, so c stays at the first digit for the
            // next place.
            renderer.sprite = Prefix;
        } else {
            renderer.sprite = Numbers[static_cast<std::size_t>(chars[c] - '0')];
            ++c;
        }
        Engine::Transform& t = _digits[k]->transform();
        // Back to the origin first, since the Translate calls below would otherwise add to the
        // previous layout.
        t.SetLocalPosition({0, 0, 0});
        const float w = Width(renderer.sprite);
        if (k == 0) {
            sum += w;
        } else {
            // Glyphs 2 and 4 wide get centres (2 + 4) / 2 = 3 apart.
            const float gap = (w + previous) / 2;
            offset += gap;
            sum += gap;
            t.Translate({offset * Scale.x, 0, 0}, Engine::Space::Self);
        }
        previous = last = w;
    }
    if (_alignment == ALIGNMENT::CENTER) {
        // Three glyphs of width 2 give sum 6 and last 2, so at scale 1 the shift is -2 and centres
        // 0, 2, 4 become -2, 0, 2.
        const float shift = -(sum - last) / 2 * Scale.x;
        for (Engine::GameObject* digit : _digits) digit->transform().Translate({shift, 0, 0}, Engine::Space::Self);
    }
}

void SpriteNumber::ApplyColour() {
    for (Engine::SpriteRenderer* renderer : _sprites) renderer->color = Colour;
}

}  // namespace Kestravel::UI

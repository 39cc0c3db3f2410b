// Kestravel::UI::NumberLayout: the layout both number displays (SpriteNumber,
// MeshNumber) run over their glyph places.
//
// It keeps the places, made once at the display's start: child objects "0",
// "1", ... of the display's object, each with the holder of its glyph (a
// sprite renderer, a mesh filter), whose glyph field is Shown. A layout of a
// value shows Prefix in place 0 when there is one and the leading digits of
// the value's magnitude (DecimalText: no sign glyph exists) in the places
// after it, and empties the places left over. Each glyph shown has its local
// position reset and is then placed by the display's rule, the one thing a
// display supplies:
//
//   Width(glyph)              the room the glyph takes along the row
//   Place(t, k, width, row)   moves glyph k from the row's origin and runs the
//                             row on (its offset and its length, `sum`)
//   Shift(t, back)            moves a place for CENTER alignment, back being
//                             half the row's length less the last glyph's width
//
// Nothing is allocated after the places are made.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "effects/DecimalText.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Kestravel::UI {

// how far a layout has come along the row, in the glyphs' unscaled units
struct NumberRow {
    // where the rule places from, and the row's length so far
    float offset = 0;
    float sum = 0;
    // the width of the glyph placed before this one; 0 for the first
    float previous = 0;
};

template <typename Holder, typename Glyph, Glyph Holder::*Shown>
class NumberLayout {
public:
    // Makes `count` places (none when it is not positive) as children of the
    // display's object, on its layer, at its world pose and at world scale
    // `scale`, keeping that placement; equip(place) adds the place's holder.
    template <typename Equip>
    void MakePlaces(Engine::Component& display, int count, Engine::Vector3 scale, Equip&& equip) {
        Engine::Transform& self = display.transform();
        const int places = count > 0 ? count : 0;
        _digits.reserve(static_cast<std::size_t>(places));
        _holders.reserve(static_cast<std::size_t>(places));
        for (int i = 0; i < places; ++i) {
            Engine::GameObject& digit = display.gameObject().scene().CreateObject(std::to_string(i));
            digit.SetLayer(display.gameObject().layer());
            Holder& holder = equip(digit);
            digit.transform().SetPositionAndRotation(self.position(), self.rotation());
            digit.transform().SetLocalScale(scale);
            digit.transform().SetParent(&self, true);
            _digits.push_back(&digit);
            _holders.push_back(&holder);
        }
    }

    // Shows value over the places, each glyph placed by rule; CENTER aligned
    // (centred), every place then shifted by the rule.
    template <typename Rule>
    void Lay(int value, const Glyph& prefix, const std::array<Glyph, 10>& numbers, bool centred, const Rule& rule) {
        const DecimalText text(value);
        const std::string_view chars = text.view();
        std::size_t c = 0;
        NumberRow row;
        // the width of the last glyph shown
        float last = 0;
        for (std::size_t k = 0; k < _holders.size(); ++k) {
            Glyph& shown = _holders[k]->*Shown;
            if (c >= chars.size()) {
                shown = nullptr;
                continue;
            }
            if (k == 0 && prefix) {
                shown = prefix;
            } else {
                shown = numbers[static_cast<std::size_t>(chars[c] - '0')];
                ++c;
            }
            Engine::Transform& t = _digits[k]->transform();
            t.SetLocalPosition({0, 0, 0});
            const float w = rule.Width(shown);
            rule.Place(t, k, w, row);
            row.previous = last = w;
        }
        if (centred) {
            const float back = (row.sum - last) / 2;
            for (Engine::GameObject* digit : _digits) rule.Shift(digit->transform(), back);
        }
    }

    // the places' objects, and the holder on each: holders()[k] is on digits()[k]
    const std::vector<Engine::GameObject*>& digits() const { return _digits; }
    const std::vector<Holder*>& holders() const { return _holders; }

private:
    std::vector<Engine::GameObject*> _digits;
    std::vector<Holder*> _holders;
};

}  // namespace Kestravel::UI

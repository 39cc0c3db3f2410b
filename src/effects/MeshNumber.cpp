/*
 * Creates the glyph objects once in Start and afterwards reuses them, changing their meshes and
 * positions. SetNumber stores the value and sets a flag that Update consumes once the state is
 * READY, so several calls before a step cost one layout and the last value wins. Layout walks the
 * places, taking each glyph's room from Width, and then shifts the row if it is centred.
 */
#include "effects/MeshNumber.h"

#include <string>

#include "effects/DecimalText.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Kestravel::UI {

void MeshNumber::SetNumber(int number) {
    _value = number;
    _set = true;
}

void MeshNumber::Start() {
    Engine::Transform& self = transform();
    // A negative count would become a huge size in the casts below.
    const int places = MaxDigits > 0 ? MaxDigits : 0;
    _digits.reserve(static_cast<std::size_t>(places));
    _sprites.reserve(static_cast<std::size_t>(places));
    for (int i = 0; i < places; ++i) {
        Engine::GameObject& digit = gameObject().scene().CreateObject(std::to_string(i));
        digit.SetLayer(gameObject().layer());
        auto& filter = digit.AddComponent<Engine::MeshFilter>();
        digit.AddComponent<Engine::MeshRenderer>().sharedMaterial = Material;
        digit.transform().SetPositionAndRotation(self.position(), self.rotation());
        digit.transform().SetLocalScale(Scale);
        // Parented after the scale is set, which makes Scale a world scale and not one relative to
        // the parent.
        digit.transform().SetParent(&self, true);
        digit.transform().SetRotation(Engine::Math::Euler(MeshRotation));
        _digits.push_back(&digit);
        _sprites.push_back(&filter);
    }
    // Requests the first layout, so the scene's _value appears without a SetNumber() call.
    _set = true;
    ChangeState(STATE::READY);
}

void MeshNumber::Update() {
    switch (_state) {
        case STATE::LIMBO:
            break;
        case STATE::READY:
            if (_set) {
                _set = false;
                Layout();
            }
            break;
    }
}

void MeshNumber::ChangeState(STATE state) { _state = state; }

float MeshNumber::Width(const Engine::MeshPtr& mesh) const {
    const int axis = static_cast<int>(_translationAxis);
    // A missing mesh counts as size 0 but still takes up Spacing.
    return (mesh ? mesh->bounds.size()[axis] : 0) + Spacing;
}

void MeshNumber::Layout() {
    const DecimalText text(_value);
    const std::string_view chars = text.view();
    const int axisIndex = static_cast<int>(_translationAxis);
    Engine::Vector3 axis{0, 0, 0};
    axis[axisIndex] = 1;
    const float s = Scale[axisIndex];
    std::size_t c = 0;
    float offset = 0, sum = 0;
    // the width of the last glyph shown
    float last = 0;
    for (std::size_t k = 0; k < _sprites.size(); ++k) {
        Engine::MeshFilter& filter = *_sprites[k];
        if (c >= chars.size()) {
            // Blanks the places left over, so glyphs of a longer earlier number disappear.
            filter.mesh = nullptr;
            continue;
        }
        if (k == 0 && Prefix) {
            filter.mesh = Prefix;
        } else {
            filter.mesh = Numbers[static_cast<std::size_t>(chars[c] - '0')];
            ++c;
        }
        const float w = Width(filter.mesh);
        Engine::Transform& t = _digits[k]->transform();
        // Translate is relative, so without this reset the offsets would add up from one layout to
        // the next.
        t.SetLocalPosition({0, 0, 0});
        t.Translate(axis * ((offset - w / 2) * s), Engine::Space::Self);
        sum += w;
        offset += ReverseDirection ? -w : w;
        last = w;
    }
    if (_alignment == ALIGNMENT::CENTER) {
        // Three glyphs of width 1 at scale 1 sit at -0.5, 0.5 and 1.5; the shift is (3 - 1) / 2 =
        // 1, which moves them to -1.5, -0.5 and 0.5.
        float shift = (sum - last) / 2 * s;
        if (!ReverseDirection) shift = -shift;
        for (Engine::GameObject* digit : _digits) digit->transform().Translate(axis * shift, Engine::Space::Self);
    }
}

}  // namespace Kestravel::UI

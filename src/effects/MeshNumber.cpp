#include "effects/MeshNumber.h"

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Transform.h"

namespace Kestravel::UI {

void MeshNumber::SetNumber(int number) {
    _value = number;
    _set = true;
}

void MeshNumber::Start() {
    _places.MakePlaces(*this, MaxDigits, Scale, [this](Engine::GameObject& digit) -> Engine::MeshFilter& {
        auto& filter = digit.AddComponent<Engine::MeshFilter>();
        digit.AddComponent<Engine::MeshRenderer>().sharedMaterial = Material;
        return filter;
    });
    // the glyphs' world rotation, whatever the number's own
    for (Engine::GameObject* digit : _places.digits())
        digit->transform().SetRotation(Engine::Math::Euler(MeshRotation));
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

namespace {

// Each glyph centred half its width before the running offset, along the
// chosen axis of its own, the offset running towards the axis's negative end
// when reversed.
struct HalfWidthBefore {
    const MeshNumber& number;
    int axisIndex;
    Engine::Vector3 axis;
    // the glyphs' scale along the axis
    float s;

    float Width(const Engine::MeshPtr& mesh) const {
        return (mesh ? mesh->bounds.size()[axisIndex] : 0) + number.Spacing;
    }
    void Place(Engine::Transform& t, std::size_t, float w, NumberRow& row) const {
        t.Translate(axis * ((row.offset - w / 2) * s), Engine::Space::Self);
        row.sum += w;
        row.offset += number.ReverseDirection ? -w : w;
    }
    void Shift(Engine::Transform& t, float back) const {
        t.Translate(axis * ((number.ReverseDirection ? back : -back) * s), Engine::Space::Self);
    }
};

}  // namespace

void MeshNumber::Layout() {
    const int axisIndex = static_cast<int>(_translationAxis);
    Engine::Vector3 axis{0, 0, 0};
    axis[axisIndex] = 1;
    _places.Lay(_value, Prefix, Numbers, _alignment == ALIGNMENT::CENTER,
                HalfWidthBefore{*this, axisIndex, axis, Scale[axisIndex]});
}

}  // namespace Kestravel::UI

#include "rules/BoxManager.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Brascotto {

void BoxManager::AddBox() {
    if (BoxManager* manager = instance()) manager->Add();
}

void BoxManager::Add() {
    if (_currentBox < static_cast<int>(_boxes.size()) - 1) ++_currentBox;
}

void BoxManager::ResetBoxes() {
    for (Engine::GameObject* box : _boxes)
        if (box) box->SetActive(false);
    _currentBox = 0;
    _droppedBoxes = 0;
}

void BoxManager::Awake() {
    Engine::FrontDoor<BoxManager>::Register(this);
    BuildPiles();
    ShowDropBox(false);
}

void BoxManager::OnDestroy() { Engine::FrontDoor<BoxManager>::Release(this); }

void BoxManager::BuildPiles() {
    if (!_boxes.empty()) return;
    _boxes.assign(static_cast<std::size_t>(_totalBoxes), nullptr);
    // laid out in the manager's own space, so the scene may scale the whole pile to its view
    const Engine::Vector3 base =
        _root ? transform().InverseTransformPoint(_root->position()) : Engine::Vector3(0, 0, 0);
    Engine::Scene& scene = gameObject().scene();
    std::size_t slot = 0;
    for (int c = 0; c < _totalPiles; ++c) {
        Engine::Vector3 at(base.x + PileSpacing * static_cast<float>(c), base.y, base.z);
        for (int b = 0; b < _boxesPerPile; ++b, ++slot) {
            // the twist is drawn even without a template, so the random sequence does not depend on it
            const float twist = Engine::Random::Range(TwistMin, TwistMax);
            if (_template) {
                Engine::GameObject& box = scene.Instantiate(_template, &transform());
                box.transform().SetLocalPosition(at);
                box.transform().SetLocalRotation(Engine::Math::Euler(-90, 180, twist));
                // the piles start empty; boxes show as they are earned
                box.SetActive(false);
                _boxes[slot] = &box;
            }
            at.y += _boxHeight;
        }
    }
}

void BoxManager::Update() {
    switch (_state) {
        case STATE::IDLE:
            if (_droppedBoxes < _currentBox) ChangeState(STATE::DROPPING_BOX);
            break;
        case STATE::DROPPING_BOX:
            if (_dropBox && _targetDrop && _dropBox->position().y > _targetDrop->position().y) {
                _dropBox->Translate({0, -DropSpeed * Engine::Time::Delta(), 0}, Engine::Space::World);
            } else {
                Land();
                ChangeState(STATE::IDLE);
            }
            break;
    }
}

void BoxManager::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::IDLE:
            _targetDrop = nullptr;
            ShowDropBox(false);
            break;
        case STATE::DROPPING_BOX: {
            Engine::GameObject* target = _boxes[static_cast<std::size_t>(_droppedBoxes)];
            _targetDrop = target ? &target->transform() : nullptr;
            if (_dropBox && _targetDrop) _dropBox->SetRotation(_targetDrop->rotation());
            PutDropBoxAboveTarget();
            ShowDropBox(true);
            break;
        }
    }
}

void BoxManager::Land() {
    ++_droppedBoxes;
    // the slot after the target; _droppedBoxes <= _currentBox < _boxes.size() keeps it in range,
    // and a reset during the drop may leave it past _currentBox but never past the end
    if (_droppedBoxes < static_cast<int>(_boxes.size())) {
        if (Engine::GameObject* shown = _boxes[static_cast<std::size_t>(_droppedBoxes)]) shown->SetActive(true);
    }
    PutDropBoxAboveTarget();
}

// hidden between drops: on a tall screen the height it waits at is inside the view
void BoxManager::ShowDropBox(bool show) {
    if (_dropBox) _dropBox->gameObject().SetActive(show);
}

void BoxManager::PutDropBoxAboveTarget() {
    if (!_dropBox || !_targetDrop) return;
    const Engine::Vector3 t = _targetDrop->position();
    _dropBox->SetPosition({t.x, DropHeight, t.z});
}

}  // namespace Brascotto

#include "rules/BoxManager.h"

namespace Brascotto {

void BoxManager::AddBox() {
    if (_this) _this->Add();
}

void BoxManager::Add() {
    if (_currentBox < _totalBoxes - 1) ++_currentBox;
}

void BoxManager::ResetBoxes() { _currentBox = 0; }

void BoxManager::Awake() {
    if (!_this) _this = this;
}

void BoxManager::OnDestroy() {
    if (_this == this) _this = nullptr;
}

}  // namespace Brascotto

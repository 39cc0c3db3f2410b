/*
 * Runs a label through two states: SetScore writes the text and starts a rise, even in the middle
 * of an earlier one, and Update lifts the label until the stop time, then parks it and goes idle.
 */
#include "rules/SliceScore.h"

#include <charconv>

#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Brascotto {

void SliceScore::SetScore(int score, const Engine::Vector3& pos) {
    _state = MOVING_UP;
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, score);
    _label.assign("+");
    _label.append(digits, result.ptr);
    if (_text) _text->SetText(_label);
    if (_shadow) _shadow->SetText(_label);
    _timeToStop = Engine::Time::LevelTime() + RISE_TIME;
    _pos = pos;
    transform().SetPosition(_pos);
}

void SliceScore::Update() {
    switch (_state) {
        case IDLE:
            break;
        case MOVING_UP:
            if (Engine::Time::LevelTime() >= _timeToStop) {
                // Without a ReturnPos the label stays where its rise ended.
                if (ReturnPos) transform().SetPosition(ReturnPos->position());
                _state = IDLE;
            } else {
                // Scaled by frame time, so a full rise covers about 15 * 0.25 = 3.75 units at any
                // frame rate.
                _pos.y += Engine::Time::Delta() * _floatSpeed;
                transform().SetPosition(_pos);
            }
            break;
    }
}

}  // namespace Brascotto

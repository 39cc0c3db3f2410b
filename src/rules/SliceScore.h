// Brascotto::SliceScore: one floating "+N" label, lent out by the score pool.
//
// SetScore places it and lets it rise for a quarter of a second of level time;
// then it parks at ReturnPos until the pool hands it out again. It is never
// given back to the pool.
#pragma once

#include <string>

#include "platform/Math.h"
#include "spawning/PoolObject.h"

namespace Engine {
class TextMesh;
class Transform;
}  // namespace Engine

namespace Brascotto {

class SliceScore : public PoolObject {
public:
    enum STATE { IDLE = 0, MOVING_UP = 1 };

    // scene
    Engine::TextMesh* _text = nullptr;
    Engine::TextMesh* _shadow = nullptr;
    // where to park when done; AddScore sets it to the pool root
    Engine::Transform* ReturnPos = nullptr;

private:
    // motion
    // the label's position while rising
    Engine::Vector3 _pos{0, 0, 0};
    // world units per second upward
    static constexpr float _floatSpeed = 15;
    // seconds of level time a label rises
    static constexpr float RISE_TIME = 0.25f;
    // level time at which the label stops
    float _timeToStop = 0;
    STATE _state = IDLE;

public:
    // operations
    // "+score" on both texts, placed at pos, rising from now
    void SetScore(int score, const Engine::Vector3& pos);

    // queries
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // the label text, kept so a new score reuses its storage
    std::string _label;
};

}  // namespace Brascotto

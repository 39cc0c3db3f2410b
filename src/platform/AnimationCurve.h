// A curve through keys with tangents, evaluated between its first and last key.
#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // slopes (value per time) arriving at and leaving the key
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // cubic Hermite between neighbouring keys; held flat before the first and
    // after the last; an infinite tangent holds a key's value until the next key;
    // 0 for a curve without keys
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return _keys; }
    void AddKey(const Keyframe& key);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    // sorted by time
    std::vector<Keyframe> _keys;
};

}  // namespace Engine

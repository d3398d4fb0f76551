#pragma once
#include <string>
#include <vector>

namespace Engine::Animation {

// A float over time: keyframes joined by cubic Hermite segments, held at the first key's
// value before it and at the last key's value after it. Tangents are slopes (value per second).
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    // Keys must have strictly increasing times (see Problem()).
    explicit AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), leaving and arriving with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // One value at all times.
    static AnimationCurve Constant(float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // The value of the last key at or before `time` (the first key's before it): for flags,
    // which switch at their keys instead of passing through in-between values.
    float EvaluateStep(float time) const;

    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }
    // Adds a key in time order, replacing a key at the same time.
    void AddKey(const Key& key);
    // Sets every key's tangents to the slopes towards its neighbours (straight segments).
    void MakeLinear();

    // Why the keys cannot be evaluated (times not increasing), or empty when they can.
    std::string Problem() const;

private:
    std::vector<Key> _keys;
};

}  // namespace Engine::Animation

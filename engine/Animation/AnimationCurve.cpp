/*
 * Evaluates and edits keyframe curves, and converts them to and from Json. Both evaluators binary
 * search the keys by time, so they depend on strictly increasing times; the constructor does not
 * check this, and Problem() is what reports a breach. The codec's Read therefore builds a local
 * curve, asks Problem(), fills in linear tangents where wanted, and assigns the caller's curve
 * last.
 */
#include "engine/Animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Core/FieldsJson.h"

namespace Engine::Animation {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Using the same slope at both ends makes the cubic a straight line: (0, 0) to (0.5, 120)
    // gives 240 per second. Equal times would divide by zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // These two checks also protect the search below: past them, time lies strictly between the
    // first and last key, so there is a key on each side.
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for s running from 0 to 1 across the segment. Tangents are per second, so
    // they are scaled by span. With flat keys (0, 0) and (0.5, 1), time 0.125 gives s = 0.25, h01
    // = 0.15625 and the value 0.15625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::EvaluateStep(float time) const {
    if (_keys.empty()) return 0.0f;
    // Finds the first key after time, so a key exactly at time already counts: with keys at 0 and
    // 0.5, time 0.5 gives the second value.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    return next == _keys.begin() ? _keys.front().value : (next - 1)->value;
}

void AnimationCurve::AddKey(const Key& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    // Only an exactly equal time replaces a key; times that differ by rounding remain two keys.
    if (at != _keys.end() && at->time == key.time)
        *at = key;
    else
        _keys.insert(at, key);
}

void AnimationCurve::MakeLinear() {
    for (size_t i = 0; i < _keys.size(); ++i) {
        // Divides by the time between keys, so times must already be distinct. Keys (0, 0), (1,
        // 2), (3, 2) give the middle key an inTangent of 2 and an outTangent of 0.
        auto slope = [this](size_t a, size_t b) {
            return (_keys[b].value - _keys[a].value) / (_keys[b].time - _keys[a].time);
        };
        _keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        _keys[i].outTangent = i + 1 < _keys.size() ? slope(i, i + 1) : 0.0f;
    }
}

std::string AnimationCurve::Problem() const {
    for (size_t i = 0; i < _keys.size(); ++i) {
        const Key& k = _keys[i];
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent))
            return "key " + std::to_string(i) + " is not a finite number";
        if (i > 0 && !(k.time > _keys[i - 1].time))
            return "key times must increase (key " + std::to_string(i) + ")";
    }
    return {};
}

}  // namespace Engine::Animation

namespace Engine {

using Animation::AnimationCurve;

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, Json& out, Fields&,
                                       const std::string&) {
    Json keys = Json::array();
    // All four numbers are written, so slopes computed for "linear" survive without writing that
    // field.
    for (auto& k : curve.Keys())
        keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    out = Json{{"keys", keys}};
}

static AnimationCurve::Key ReadKey(const Json& j, Fields& f, const std::string& n) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 4))
        f.Fail(n, "expected a key [time, value] or [time, value, inTangent, outTangent]");
    for (auto& x : j) {
        if (!x.is_number()) f.Fail(n, "expected a key of numbers");
        // Checked before get<float>() narrows the number.
        if (!detail::NumberFits<float>(x)) f.Fail(n, "number " + x.dump() + " is out of range");
    }
    AnimationCurve::Key key{j[0].get<float>(), j[1].get<float>()};
    if (j.size() == 4) {
        key.inTangent = j[2].get<float>();
        key.outTangent = j[3].get<float>();
    }
    return key;
}

void FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve, Fields& f,
                                      const std::string& n) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
        f.Fail(n, "expected a curve {\"keys\":[[time, value, inTangent, outTangent], ...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "keys" && it.key() != "tangents")
            f.Fail(n + "." + it.key(), "no such field on a curve");
    bool linear = false;
    if (j.contains("tangents")) {
        const Json& t = j["tangents"];
        if (!t.is_string() || (t != "linear" && t != "flat"))
            f.Fail(n + ".tangents", "expected \"linear\" or \"flat\"");
        linear = t == "linear";
    }
    const Json& keys = j["keys"];
    std::vector<AnimationCurve::Key> read;
    std::vector<bool> given;  // tangents written in the file are kept as they are
    for (size_t i = 0; i < keys.size(); ++i) {
        read.push_back(ReadKey(keys[i], f, n + ".keys[" + std::to_string(i) + "]"));
        given.push_back(keys[i].size() == 4);
    }
    AnimationCurve result(read);
    // Must come before MakeLinear, which divides by the differences between key times.
    if (auto problem = result.Problem(); !problem.empty()) f.Fail(n + ".keys", problem);
    if (linear) {
        // Slopes are computed on a copy, then keys written with four numbers are put back. The
        // indexes match because MakeLinear does not reorder keys. For [0,0], [1,2,0,0], [2,4] the
        // outer keys get slope 2 towards the middle one, which stays flat.
        AnimationCurve straight = result;
        straight.MakeLinear();
        std::vector<AnimationCurve::Key> merged = straight.Keys();
        for (size_t i = 0; i < merged.size(); ++i)
            if (given[i]) merged[i] = read[i];
        result = AnimationCurve(std::move(merged));
    }
    curve = std::move(result);
}

}  // namespace Engine

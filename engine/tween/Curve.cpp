/*
 * Evaluates a key-framed curve: it clamps outside the key range, finds the piece around t by
 * binary search and blends that piece's two keys with cubic Hermite weights.
 */
#include "engine/tween/Curve.hpp"

#include <algorithm>
#include <cmath>

namespace Skyvane::Engine {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key later than t; t lies strictly inside (a.time, b.time] of the piece before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
    // With t strictly between the first and last times, next is neither begin() nor end(), so both
    // keys exist.
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped piece

    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes over time, so span rescales them to the 0..1 range of s. Linear() at t =
    // 0.5 gives 0.125 + 0.5 - 0.125 = 0.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Curve Curve::Linear() { return Curve{{{0, 0, 1, 1}, {1, 1, 1, 1}}}; }

Curve Curve::EaseInOut() { return Curve{{{0, 0, 0, 0}, {1, 1, 0, 0}}}; }

}  // namespace Skyvane::Engine

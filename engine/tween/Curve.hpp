// Curve: an editor-style key-framed curve, keys of (time, value, inTangent, outTangent) joined by cubic Hermite pieces.
// Fill `keys` in time order (or use Curve::Linear / Curve::EaseInOut) and call Evaluate(t); tweens use it for easing.
#pragma once
#include <vector>

namespace Skyvane::Engine {

class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at this key
        float outTangent = 0;  // slope leaving this key; infinite on either side of a piece makes it a step
    };

    // Sorted by time.
    std::vector<Key> keys;

    // The curve's value at t. Before the first key it holds the first value, after the last key the last value;
    // an empty curve is 0.
    float Evaluate(float t) const;

    // (0,0) to (1,1), a straight line.
    static Curve Linear();
    // (0,0) to (1,1) with flat ends: slow start, slow finish.
    static Curve EaseInOut();
};

}  // namespace Skyvane::Engine

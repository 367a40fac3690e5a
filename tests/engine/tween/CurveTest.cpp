/*
 * Evaluates small hand-built curves and the two ready-made ones against values worked out by hand.
 * One table pairs each curve with a time and the value expected there. A final check covers a
 * curve with no keys.
 */
#include "engine/tween/Curve.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace Skyvane::Engine {
namespace {

TEST(CurveTest, EvaluatesHermitePiecesAndHoldsEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    // Slope 2 leaving (0,0) and flat into (2,1): at t=1 the Hermite sum is 0.125*2*2 + 0.5*1 = 1.
    const Curve tangents{{{0, 0, 0, 2}, {2, 1, 0, 0}}};
    // Each key lists time, value, slope arriving and slope leaving. Both slopes of the first piece
    // are 1, so it is a straight line and gives 0.5 at 0.5.
    const Curve threeKeys{{{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 0, 0, 0}}};
    // An infinite leaving slope turns the piece into a step, which cannot go through the Hermite
    // sum.
    const Curve stepped{{{0, 2, 0, inf}, {1, 5, 0, 0}}};
    const Curve single{{{0.5f, 7, 0, 0}}};
    struct Case {
        const char* name;
        const Curve& curve;
        float t, expected;
    } cases[] = {
        {"linear start", Curve::Linear(), 0, 0},
        {"linear quarter", Curve::Linear(), 0.25f, 0.25f},
        {"linear end", Curve::Linear(), 1, 1},
        {"held before first key", Curve::Linear(), -3, 0},
        {"held after last key", Curve::Linear(), 4, 1},
        {"ease quarter", Curve::EaseInOut(), 0.25f, 0.15625f},  // 3s^2 - 2s^3
        {"ease half", Curve::EaseInOut(), 0.5f, 0.5f},
        {"ease three quarters", Curve::EaseInOut(), 0.75f, 0.84375f},
        {"tangents scale with the piece's span", tangents, 1, 1},
        {"second piece of three keys", threeKeys, 2, 0.75f},  // 0.5*1 + 0.125*span 2*slope 1
        {"first piece of three keys", threeKeys, 0.5f, 0.5f},
        {"stepped piece holds its first value", stepped, 0.99f, 2},
        {"stepped piece reaches the next key", stepped, 1, 5},
        {"single key", single, 9, 7},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-6f) << c.name;
    EXPECT_EQ(Curve{}.Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace Skyvane::Engine

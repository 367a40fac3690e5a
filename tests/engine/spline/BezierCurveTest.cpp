#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

#include "engine/spline/BezierCurve.hpp"

namespace Skyvane::Engine::Testing {
namespace {

TEST(BezierCurveTest, StepForAccuracyClamps) {
    struct Case {
        float accuracy;
        float step;
    };
    const Case cases[] = {{0.0f, 0.2f},     {-3.0f, 0.2f},   {1.0f, 0.2f},     {4.0f, 0.2f},
                          {5.0f, 0.2f},     {10.0f, 0.1f},   {500.0f, 0.002f}, {1000.0f, 0.001f},
                          {5000.0f, 0.001f}, {std::numeric_limits<float>::quiet_NaN(), 0.2f}};
    for (const Case& c : cases) EXPECT_EQ(BezierCurve::StepForAccuracy(c.accuracy), c.step) << c.accuracy;
}

// Accumulated single-precision steps decide whether the end parameter is reached.
TEST(BezierCurveTest, SampleParametersCountsAndLastParameter) {
    struct Case {
        float from, to, accuracy;
        size_t count;
        float last;
        float tolerance;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 500.0f, 501, 0.999994f, 1e-6f},  // the end point itself is missed by rounding
        {0.0f, 1.0f, 50.0f, 51, 0.9999996f, 1e-7f},
        {0.0f, 1.0f, 20.0f, 20, 0.95f, 1e-6f},        // one step short of the end
        {0.0f, 1.0f, 0.0f, 6, 1.0f, 1e-6f},
        {0.0f, 1.0f, -3.0f, 6, 1.0f, 1e-6f},
        {0.7f, 0.3f, 50.0f, 50, 0.692f, 1e-5f},      // reversed range samples upwards from 0.3
        {0.0f, 1.0f, 5000.0f, 1001, 0.9999907f, 1e-7f},  // held at 1000
    };
    for (const Case& c : cases) {
        const std::vector<float> ts = BezierCurve::SampleParameters(c.from, c.to, c.accuracy);
        ASSERT_EQ(ts.size(), c.count) << c.from << ".." << c.to << " @" << c.accuracy;
        EXPECT_EQ(ts.front(), std::min(c.from, c.to));
        EXPECT_NEAR(ts.back(), c.last, c.tolerance) << c.from << ".." << c.to << " @" << c.accuracy;
        EXPECT_LE(ts.back(), std::max(c.from, c.to));
    }
}

TEST(BezierCurveTest, SampleParametersEachStepIsTheSinglePrecisionSum) {
    const std::vector<float> ts = BezierCurve::SampleParameters(0.0f, 1.0f, 500.0f);
    float t = 0.0f;
    for (float sampled : ts) {
        EXPECT_EQ(sampled, t);
        t = t + 0.002f;
    }
    EXPECT_GT(t, 1.0f);
}

TEST(BezierCurveTest, SampleParametersDegenerateRanges) {
    // Both ends above 1 (or below 0): nothing to sample.
    EXPECT_TRUE(BezierCurve::SampleParameters(1.5f, 2.0f, 50.0f).empty());
    EXPECT_TRUE(BezierCurve::SampleParameters(-2.0f, -1.0f, 50.0f).empty());
    EXPECT_TRUE(BezierCurve::SampleParameters(std::numeric_limits<float>::quiet_NaN(), 1.0f, 50.0f).empty());
    // An empty or vanishing range gives its one parameter instead of looping forever.
    EXPECT_EQ(BezierCurve::SampleParameters(0.5f, 0.5f, 50.0f), std::vector<float>{0.5f});
    const float next = std::nextafter(0.5f, 1.0f);
    EXPECT_EQ(BezierCurve::SampleParameters(0.5f, next, 50.0f), std::vector<float>{0.5f});
    // The ends are held in [0, 1].
    const std::vector<float> ts = BezierCurve::SampleParameters(-1.0f, 2.0f, 0.0f);
    EXPECT_EQ(ts.size(), 6u);
    EXPECT_EQ(ts.front(), 0.0f);
}

TEST(BezierCurveTest, EvaluateIsTheCubicForm) {
    const glm::vec3 p(0, 0, 0), f(0, 3, 0), b(3, 3, 0), q(3, 0, 0);
    EXPECT_EQ(BezierCurve::Evaluate(p, f, b, q, 0.0f), p);
    EXPECT_EQ(BezierCurve::Evaluate(p, f, b, q, 1.0f), q);
    // u = 0.5: (P + 3F + 3B + Q) / 8.
    const glm::vec3 mid = BezierCurve::Evaluate(p, f, b, q, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 2.25f);
    // u = 0.25: weights 27/64, 27/64, 9/64, 1/64.
    const glm::vec3 quarter = BezierCurve::Evaluate(p, f, b, q, 0.25f);
    EXPECT_FLOAT_EQ(quarter.x, (9.0f * 3 + 3.0f) / 64.0f);
    EXPECT_FLOAT_EQ(quarter.y, (27.0f * 3 + 9.0f * 3) / 64.0f);
}

BezierCurve ThreePoints(bool loop) {
    BezierCurve curve;
    curve.Loop = loop;
    curve.Knots = {{{0, 0, 0}, {0, 0, -1}, {0, 0, 1}}, {{10, 0, 10}, {10, 0, 9}, {10, 0, 11}}, {{20, 0, 0}, {20, 0, 1}, {20, 0, -1}}};
    return curve;
}

TEST(BezierCurveTest, PointAtSegmentBoundariesAndEnds) {
    const BezierCurve open = ThreePoints(false);
    EXPECT_EQ(open.PointAt(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(open.PointAt(-0.5f), glm::vec3(0, 0, 0));
    EXPECT_EQ(open.PointAt(0.5f), glm::vec3(10, 0, 10));  // two segments: the middle end point at 0.5
    EXPECT_EQ(open.PointAt(1.0f), glm::vec3(20, 0, 0));
    EXPECT_EQ(open.PointAt(7.0f), glm::vec3(20, 0, 0));
    // Inside segment 1 the local parameter is t * 2 - 1, and its control points are P1.out and P2.in.
    const glm::vec3 expected = BezierCurve::Evaluate({10, 0, 10}, {10, 0, 11}, {20, 0, 1}, {20, 0, 0}, 0.5f);
    const glm::vec3 got = open.PointAt(0.75f);
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.z, expected.z);
}

TEST(BezierCurveTest, LoopClosesBackToTheFirstEndPoint) {
    const BezierCurve loop = ThreePoints(true);
    // Three segments: end points at 0, 1/3, 2/3; the closing segment runs from P2 to P0.
    EXPECT_EQ(loop.PointAt(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(loop.PointAt(1.0f), glm::vec3(0, 0, 0));
    const glm::vec3 closing = BezierCurve::Evaluate({20, 0, 0}, {20, 0, -1}, {0, 0, -1}, {0, 0, 0}, 0.5f);
    const glm::vec3 got = loop.PointAt(5.0f / 6.0f);
    EXPECT_NEAR(got.x, closing.x, 1e-4f);
    EXPECT_NEAR(got.z, closing.z, 1e-4f);
    // Below 0 wraps once to the closing segment.
    const glm::vec3 wrapped = loop.PointAt(-1.0f / 6.0f);
    EXPECT_NEAR(wrapped.x, closing.x, 1e-4f);
    EXPECT_NEAR(wrapped.z, closing.z, 1e-4f);
    // A tiny negative parameter rounds to 1 after the wrap: it must stay on the closing segment's end.
    const glm::vec3 tiny = loop.PointAt(-1e-9f);
    EXPECT_NEAR(glm::distance(tiny, glm::vec3(0, 0, 0)), 0.0f, 1e-5f);
    // Far outside the range the single wrap is not enough: held at the closing segment's end, never extrapolated.
    EXPECT_NEAR(glm::distance(loop.PointAt(2.5f), glm::vec3(0, 0, 0)), 0.0f, 1e-5f);
}

TEST(BezierCurveTest, FewEndPoints) {
    BezierCurve none;
    EXPECT_THROW(none.PointAt(0.5f), std::out_of_range);
    BezierCurve one;
    one.Knots = {{{1, 2, 3}, {0, 0, 0}, {5, 5, 5}}};
    EXPECT_EQ(one.PointAt(0.5f), glm::vec3(1, 2, 3));
    EXPECT_EQ(one.SamplePoints(0.0f, 1.0f, 50.0f).size(), 51u);
    EXPECT_EQ(one.ApproximateLength(0.0f, 1.0f, 50.0f), 0.0f);
}

TEST(BezierCurveTest, ApproximateLengthIsTheChordSumEndingAtTheEnd) {
    // A quarter-circle-like arc: the chords of the samples, plus one last chord to PointAt(1).
    BezierCurve arc;
    arc.Knots = {{{10, 0, 0}, {10, 0, -5.5f}, {10, 0, 5.5f}}, {{0, 0, 10}, {5.5f, 0, 10}, {-5.5f, 0, 10}}};
    for (float accuracy : {20.0f, 50.0f, 500.0f}) {
        const std::vector<glm::vec3> points = arc.SamplePoints(0.0f, 1.0f, accuracy);
        float chords = 0.0f;
        for (size_t i = 1; i < points.size(); ++i) chords += glm::distance(points[i], points[i - 1]);
        chords += glm::distance(arc.PointAt(1.0f), points.back());
        EXPECT_NEAR(arc.ApproximateLength(0.0f, 1.0f, accuracy), chords, 1e-3f) << accuracy;
    }
    const float coarse = arc.ApproximateLength(0.0f, 1.0f, 5.0f);
    const float fine = arc.ApproximateLength(0.0f, 1.0f, 1000.0f);
    EXPECT_LT(coarse, fine);                  // chords cut corners
    EXPECT_NEAR(fine, 15.7080f, 0.05f);       // close to a quarter circle of radius 10
    EXPECT_EQ(arc.ApproximateLength(1.0f, 0.0f, 50.0f), arc.ApproximateLength(0.0f, 1.0f, 50.0f));
    EXPECT_EQ(arc.FullLength(), arc.ApproximateLength(0.0f, 1.0f, 50.0f));
    EXPECT_EQ(arc.ApproximateLength(0.5f, 0.5f, 50.0f), 0.0f);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing

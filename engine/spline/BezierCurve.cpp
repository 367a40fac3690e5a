/*
 * Evaluates a chain of cubic segments and samples it at even parameter steps. Locate turns a chain
 * parameter into a segment and a local u, PointAtWith fetches that segment's two knots, and
 * Evaluate blends them; sampling and length both go through PointAt. Even steps in t are not even
 * distances along the curve.
 */
#include "engine/spline/BezierCurve.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace Skyvane::Engine {

// Lets the PointAtWith template throw without its header including stdexcept.
void ThrowNoEndPoints() { throw std::out_of_range("the spline has no end points"); }

glm::vec3 BezierCurve::Evaluate(const glm::vec3& p, const glm::vec3& f, const glm::vec3& b, const glm::vec3& q,
                                float u) {
    // The four weights sum to 1; at u = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float v = 1.0f - u;
    const float wp = v * v * v;
    const float wf = 3.0f * v * v * u;
    const float wb = 3.0f * v * u * u;
    const float wq = u * u * u;
    return wp * p + wf * f + wb * b + wq * q;
}

float BezierCurve::StepForAccuracy(float accuracy) {
    // Written as a negation so that NaN also gets the coarsest step.
    if (!(accuracy > 0.0f)) return 0.2f;
    const float step = 1.0f / accuracy;
    if (step < 0.001f) return 0.001f;
    if (step > 0.2f) return 0.2f;
    return step;
}

BezierSegmentAt BezierCurve::Locate(float t, int count, bool loop) {
    const int segments = SegmentCount(count, loop);
    BezierSegmentAt at;
    if (segments <= 0) return at;
    // Four open knots make 3 segments: t = 0.5 gives s = 1.5, so segment 1 (knot 1 to knot 2) at u
    // = 0.5.
    const float s = t * static_cast<float>(segments);
    // Truncation towards zero; a parameter that rounds onto the far end stays on the last segment (u = 1).
    int i = s > 0.0f ? static_cast<int>(std::fmin(s, static_cast<float>(segments - 1))) : 0;
    at.from = i;
    // Only a loop gets here with i + 1 == count: with 3 knots, t = 0.9 gives s = 2.7, i = 2, and
    // the segment ends at knot 0.
    at.to = i + 1 == count ? 0 : i + 1;
    // Held in [0, 1] so a loop parameter still outside [0, 1) after its single wrap never extrapolates.
    at.u = s > 0.0f ? std::fmin(s - static_cast<float>(i), 1.0f) : 0.0f;
    return at;
}

std::vector<float> BezierCurve::SampleParameters(float from, float to, float accuracy) {
    std::vector<float> ts;
    ForEachSampleParameter(from, to, accuracy, [&](float t) { ts.push_back(t); });
    return ts;
}

glm::vec3 BezierCurve::PointAt(float t) const {
    return PointAtWith(t, static_cast<int>(Knots.size()), Loop, [this](int i) -> const BezierKnot& { return Knots[i]; });
}

std::vector<glm::vec3> BezierCurve::SamplePoints(float from, float to, float accuracy) const {
    std::vector<glm::vec3> points;
    SamplePoints(from, to, accuracy, points);
    return points;
}

void BezierCurve::SamplePoints(float from, float to, float accuracy, std::vector<glm::vec3>& out) const {
    out.clear();
    ForEachSampleParameter(from, to, accuracy, [&](float t) { out.push_back(PointAt(t)); });
}

float BezierCurve::ApproximateLength(float from, float to, float accuracy) const {
    // fmin and fmax ignore a NaN operand, so without this check a NaN end would quietly collapse
    // the range onto the other end.
    if (std::isnan(from) || std::isnan(to)) return 0.0f;
    const float lo = std::fmax(std::fmin(from, to), 0.0f);
    const float hi = std::fmin(std::fmax(from, to), 1.0f);
    const float inc = (hi - lo) * StepForAccuracy(accuracy);
    glm::vec3 previous = PointAt(lo);
    float length = 0.0f;
    float t = lo + inc;
    // `t > lo` stops a step too small to move t from looping forever.
    while (t < hi && t > lo) {
        const glm::vec3 p = PointAt(t);
        length += glm::distance(p, previous);
        previous = p;
        const float next = t + inc;
        if (!(next > t)) break;
        t = next;
    }
    // Covers the rest from the last sample to hi, even when the loop took no step. A chord is no
    // longer than its arc, so the sum tends to fall short of the true length; smaller steps narrow
    // the gap.
    length += glm::distance(PointAt(hi), previous);
    return length;
}

}  // namespace Skyvane::Engine

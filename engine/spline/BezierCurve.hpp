// BezierCurve: a chain of cubic Bezier segments in world space, evaluated and sampled in single precision.
// Fill Knots (end point plus its two control points) and Loop, then call PointAt / SamplePoints / ApproximateLength.
#pragma once
#include <cmath>
#include <glm/vec3.hpp>
#include <vector>

namespace Skyvane::Engine {

// One end point of the chain with the control point before it and the one after it, all in world space.
struct BezierKnot {
    glm::vec3 position{0.0f};
    glm::vec3 handleIn{0.0f};   // control point of the segment arriving here
    glm::vec3 handleOut{0.0f};  // control point of the segment leaving here
};

// Which segment a parameter falls in, and where inside it.
struct BezierSegmentAt {
    int from = 0;    // end point the segment starts at
    int to = 0;      // end point it ends at (0 for a loop's closing segment)
    float u = 0.0f;  // local parameter in [0, 1]
};

class BezierCurve {
public:
    std::vector<BezierKnot> Knots;
    // A loop adds a closing segment from the last end point back to the first.
    bool Loop = false;

    // The standard cubic form (1-u)^3 P + 3(1-u)^2 u F + 3(1-u) u^2 B + u^3 Q.
    static glm::vec3 Evaluate(const glm::vec3& p, const glm::vec3& f, const glm::vec3& b, const glm::vec3& q, float u);

    // Parameter step of sampling: 0.2 for accuracy <= 0, else 1 / accuracy held in [0.001, 0.2].
    static float StepForAccuracy(float accuracy);

    // Segments of a chain of `count` end points.
    static int SegmentCount(int count, bool loop) { return count <= 0 ? 0 : (loop ? count : count - 1); }

    // Locates t (already wrapped for loops, inside (0, 1) for open chains) on a chain of count >= 1 end points.
    // The parameter is shared equally between segments, whatever their lengths.
    static BezierSegmentAt Locate(float t, int count, bool loop);

    // Point at parameter t for a chain whose knots come from knot(i). Throws std::out_of_range for no end points.
    // Open: t <= 0 gives the first end point, t >= 1 the last. Loop: t below 0 is raised by 1, t of 1 or more
    // lowered by 1.
    template <class KnotAt>
    static glm::vec3 PointAtWith(float t, int count, bool loop, KnotAt&& knot);

    // Calls visit(t) for the sampled parameters from min(from, to) towards max(from, to), both held in [0, 1]:
    // t starts at the low end and grows by (hi - lo) * StepForAccuracy(accuracy) while it stays <= hi. The
    // accumulated single-precision sum decides whether hi itself is reached.
    template <class Visit>
    static void ForEachSampleParameter(float from, float to, float accuracy, Visit&& visit);
    // The parameters ForEachSampleParameter visits (for tools and tests).
    static std::vector<float> SampleParameters(float from, float to, float accuracy);

    glm::vec3 PointAt(float t) const;
    std::vector<glm::vec3> SamplePoints(float from, float to, float accuracy) const;
    // As above into out (cleared first), so a caller can reuse its storage.
    void SamplePoints(float from, float to, float accuracy, std::vector<glm::vec3>& out) const;
    // Sum of the chords between samples from lo to hi; the last chord always ends at PointAt(hi).
    float ApproximateLength(float from, float to, float accuracy) const;
    // ApproximateLength(0, 1, 50).
    float FullLength() const { return ApproximateLength(0.0f, 1.0f, 50.0f); }
};

void ThrowNoEndPoints();

template <class KnotAt>
glm::vec3 BezierCurve::PointAtWith(float t, int count, bool loop, KnotAt&& knot) {
    if (count <= 0) ThrowNoEndPoints();
    if (loop) {
        if (t < 0.0f) t += 1.0f;
        else if (t >= 1.0f) t -= 1.0f;
    } else {
        if (!(t > 0.0f)) return knot(0).position;
        if (t >= 1.0f) return knot(count - 1).position;
        if (count == 1) return knot(0).position;
    }
    const BezierSegmentAt at = Locate(t, count, loop);
    const BezierKnot& a = knot(at.from);
    const BezierKnot& b = knot(at.to);
    return Evaluate(a.position, a.handleOut, b.handleIn, b.position, at.u);
}

template <class Visit>
void BezierCurve::ForEachSampleParameter(float from, float to, float accuracy, Visit&& visit) {
    if (std::isnan(from) || std::isnan(to)) return;
    const float lo = from < to ? from : to;
    const float hi = from < to ? to : from;
    const float low = lo > 0.0f ? lo : 0.0f;
    const float high = hi < 1.0f ? hi : 1.0f;
    if (low > high) return;  // both ends outside [0, 1] on the same side
    const float inc = (high - low) * StepForAccuracy(accuracy);
    float t = low;
    for (;;) {
        visit(t);
        const float next = t + inc;
        // A step too small to move t (an empty or tiny range) would never reach hi: stop after this sample.
        if (!(next > t) || !(next <= high)) break;
        t = next;
    }
}

}  // namespace Skyvane::Engine

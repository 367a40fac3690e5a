// BezierSpline: a chain of cubic Bezier segments placed in the scene; its end points are the object's children.
// Each child is an end point (in child order) and carries its control points in a BezierPoint; call PointAt etc.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/spline/BezierCurve.hpp"

namespace Skyvane::Engine {

class BezierSpline : public Component {
public:
    // A looping spline adds a closing segment from the last end point back to the first.
    bool loop = false;

    template <class F>
    void Reflect(F& f) {
        f("loop", loop);
    }

    // Point of the curve at parameter t in world space; every segment takes an equal share of [0, 1].
    // Throws std::out_of_range when the spline has no end points.
    glm::vec3 PointAt(float t) const;
    // Parameter step of the sampling operations for an accuracy.
    static float StepForAccuracy(float accuracy) { return BezierCurve::StepForAccuracy(accuracy); }
    // Points at evenly spaced parameters from the lower of from/to towards the higher (see BezierCurve).
    std::vector<glm::vec3> SamplePoints(float from, float to, float accuracy) const;
    void SamplePoints(float from, float to, float accuracy, std::vector<glm::vec3>& out) const;
    // Length between two parameters as the sum of chords between samples.
    float ApproximateLength(float from, float to, float accuracy) const;
    // ApproximateLength(0, 1, 50).
    float FullLength() const;

    // End points: the children of this object, in child order.
    int EndPointCount() const;
    // The end point's transform; std::out_of_range for a bad index.
    Transform& EndPoint(int index) const;
    glm::vec3 EndPointPosition(int index) const;
    // Moves the end point in world space; its control points move with it.
    void SetEndPointPosition(int index, const glm::vec3& worldPosition);
    // The end point with its control points in world space (handles are zero offsets without a BezierPoint).
    BezierKnot KnotAt(int index) const;

    // A snapshot of the curve in world space, for sampling without walking the hierarchy at every point.
    BezierCurve Curve() const;
    // The same into `out`, reusing its room (for a per-frame check of whether the spline moved).
    void Curve(BezierCurve& out) const;
};

}  // namespace Skyvane::Engine

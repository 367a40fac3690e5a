/*
 * Turns the object's child transforms into curve data on demand; nothing is cached here, so each
 * query reads the hierarchy as it stands. KnotAt is the one place where a child becomes a
 * world-space knot. PointAt fetches knots through it as they are needed, while sampling and length
 * first copy the whole chain with Curve() and leave the arithmetic to BezierCurve.
 */
#include "engine/spline/BezierSpline.hpp"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/spline/BezierPoint.hpp"

namespace Skyvane::Engine {

int BezierSpline::EndPointCount() const { return transform().childCount(); }

Transform& BezierSpline::EndPoint(int index) const {
    if (index < 0 || index >= EndPointCount())
        throw std::out_of_range("spline end point " + std::to_string(index) + " of " + std::to_string(EndPointCount()));
    return transform().GetChild(index);
}

glm::vec3 BezierSpline::EndPointPosition(int index) const { return EndPoint(index).position(); }

void BezierSpline::SetEndPointPosition(int index, const glm::vec3& worldPosition) {
    EndPoint(index).SetPosition(worldPosition);
}

BezierKnot BezierSpline::KnotAt(int index) const {
    const Transform& point = EndPoint(index);
    BezierKnot knot;
    knot.position = point.position();
    const BezierPoint* handles = point.gameObject().GetComponent<BezierPoint>();
    // Handles are offsets in the child's own frame, so without a BezierPoint both land on the end
    // point itself and the curve has no handle pulling it there.
    knot.handleIn = point.TransformPoint(handles ? handles->handleIn : glm::vec3(0.0f));
    knot.handleOut = point.TransformPoint(handles ? handles->handleOut : glm::vec3(0.0f));
    return knot;
}

BezierCurve BezierSpline::Curve() const {
    BezierCurve curve;
    Curve(curve);
    return curve;
}

void BezierSpline::Curve(BezierCurve& out) const {
    out.Loop = loop;
    const int count = EndPointCount();
    out.Knots.clear();
    out.Knots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.Knots.push_back(KnotAt(i));
}

glm::vec3 BezierSpline::PointAt(float t) const {
    // Only the two end points of the segment in question are placed in world space.
    BezierKnot held[2];
    int calls = 0;
    return BezierCurve::PointAtWith(t, EndPointCount(), loop, [&](int i) -> const BezierKnot& {
        // The slots are filled in turn, so a reference handed out by one call survives the next:
        // calls 0 and 1 fill slots 0 and 1, and a third call would overwrite slot 0.
        BezierKnot& slot = held[calls++ & 1];
        slot = KnotAt(i);
        return slot;
    });
}

std::vector<glm::vec3> BezierSpline::SamplePoints(float from, float to, float accuracy) const {
    return Curve().SamplePoints(from, to, accuracy);
}

void BezierSpline::SamplePoints(float from, float to, float accuracy, std::vector<glm::vec3>& out) const {
    Curve().SamplePoints(from, to, accuracy, out);
}

float BezierSpline::ApproximateLength(float from, float to, float accuracy) const {
    return Curve().ApproximateLength(from, to, accuracy);
}

float BezierSpline::FullLength() const { return ApproximateLength(0.0f, 1.0f, 50.0f); }

}  // namespace Skyvane::Engine

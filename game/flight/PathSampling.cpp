/*
 * Reduces a spline to a length and a list of sample points, so that a bird can be moved without
 * evaluating the curve.
 */
#include "game/flight/PathSampling.hpp"

#include "engine/spline/BezierSpline.hpp"
#include "game/core/Components.hpp"

namespace Skyvane {

void PathSampling::Assign(Path& path, Engine::BezierSpline& spline, float accuracy) {
    const Engine::BezierCurve curve = spline.Curve();
    path.Spline = &spline;
    path.Length = curve.ApproximateLength(0.0f, 1.0f, accuracy);
    curve.SamplePoints(0.0f, 1.0f, accuracy, path.Points);
}

// MoveSystem steps on from this state, measuring its first gap from Point to Points[1].
void PathSampling::PlaceAtStart(CurrentRelativePosition& at, const Path& path) {
    at.Index = 0;
    at.Point = path.Points.at(0);
    at.DistanceFromStart = 0.0f;
}

}  // namespace Skyvane

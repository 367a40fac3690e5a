// PathSampling: turns a spline into the polyline a bird follows, and puts a bird at the start of it.
// PathSampling::Assign(path, spline, configuration.SplineAccuracy); then PathSampling::PlaceAtStart(crp, path).
#pragma once

namespace Skyvane::Engine {
class BezierSpline;
}

namespace Skyvane {

struct Path;
struct CurrentRelativePosition;

class PathSampling {
public:
    // Path.Spline = spline; Path.Length = ApproximateLength(0, 1, accuracy); Path.Points = SamplePoints(0, 1,
    // accuracy). Both from one snapshot of the spline, reusing the storage of Points.
    static void Assign(Path& path, Engine::BezierSpline& spline, float accuracy);
    // At the first point with nothing travelled: Index 0, Point = Points[0], DistanceFromStart 0.
    // std::out_of_range when the path has no points.
    static void PlaceAtStart(CurrentRelativePosition& at, const Path& path);
};

}  // namespace Skyvane

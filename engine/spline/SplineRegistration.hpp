// SplineRegistration: makes the spline components known to scene files.
// Call RegisterSplineComponents() once at start-up, before loading a scene with "BezierSpline"/"BezierPoint".
#pragma once

namespace Skyvane::Engine {

void RegisterSplineComponents();

}  // namespace Skyvane::Engine

/*
 * Binds each spline component type to the name it is registered under; the strings must match
 * those in scene files.
 */
#include "engine/spline/SplineRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"

namespace Skyvane::Engine {

void RegisterSplineComponents() {
    ComponentRegistry::Register<BezierSpline>("BezierSpline");
    ComponentRegistry::Register<BezierPoint>("BezierPoint");
}

}  // namespace Skyvane::Engine

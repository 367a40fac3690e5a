// BezierPoint: the two control points of one spline end point, in the end point's own frame.
// Put it on each child object of a BezierSpline's object; moving or turning the child carries its handles along.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class BezierPoint : public Component {
public:
    glm::vec3 handleIn{0.0f};   // control point of the segment arriving at this end point
    glm::vec3 handleOut{0.0f};  // control point of the segment leaving it

    template <class F>
    void Reflect(F& f) {
        f("handleIn", handleIn);
        f("handleOut", handleOut);
    }
};

}  // namespace Skyvane::Engine

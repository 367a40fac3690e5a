/*
 * Flattens a spline by writing its first end point's height into the later children, leaving their
 * x and z alone.
 */
#include "game/scene/LockY.hpp"

#include "engine/scene/GameObject.hpp"

namespace Skyvane {

int LockY::Lock() {
    // A spline found here stays in the field for later calls.
    if (!Spline) Spline = gameObject().GetComponent<Engine::BezierSpline>();
    if (!Spline || Spline->EndPointCount() <= 1) return 0;
    const float h = Spline->EndPointPosition(0).y;
    Engine::Transform& owner = Spline->transform();
    int moved = 0;
    for (int i = 1; i < owner.childCount(); ++i) {
        Engine::Transform& child = owner.GetChild(i);
        glm::vec3 p = child.position();
        if (p.y != h) {
            child.SetPosition({p.x, h, p.z});
            ++moved;
        }
    }
    return moved;
}

}  // namespace Skyvane

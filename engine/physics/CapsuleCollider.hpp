// CapsuleCollider: a capsule standing along the object's Y axis, for the physics scene.
// Add it to an object; set the fields before the object becomes active or any time after.
#pragma once
#include "engine/physics/Collider.hpp"

namespace Skyvane::Engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;      // end to end, both caps included

    ShapeDesc Shape() const override { return ShapeDesc::Capsule(radius, height, center); }

    template <class F>
    void Reflect(F& f) {
        ReflectCommon(f);
        f("radius", radius);
        f("height", height);
    }
};

}  // namespace Skyvane::Engine

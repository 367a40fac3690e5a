// SphereCollider: a sphere, for the physics scene.
// Add it to an object; set the fields before the object becomes active or any time after.
#pragma once
#include "engine/physics/Collider.hpp"

namespace Skyvane::Engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ShapeDesc Shape() const override { return ShapeDesc::Sphere(radius, center); }

    template <class F>
    void Reflect(F& f) {
        ReflectCommon(f);
        f("radius", radius);
    }
};

}  // namespace Skyvane::Engine

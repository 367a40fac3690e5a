// BoxCollider: a box of the given full size, for the physics scene.
// Add it to an object; set the fields before the object becomes active or any time after.
#pragma once
#include "engine/physics/Collider.hpp"

namespace Skyvane::Engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};     // full edge lengths

    ShapeDesc Shape() const override { return ShapeDesc::Box(size * 0.5f, center); }

    template <class F>
    void Reflect(F& f) {
        ReflectCommon(f);
        f("size", size);
    }
};

}  // namespace Skyvane::Engine

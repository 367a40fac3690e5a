// Rigidbody: makes the colliders of its object (and of children without their own) move as one body.
// Kinematic: the object's transform moves it. Otherwise gravity and contacts move it and the transform follows.
#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include <glm/vec3.hpp>

namespace Skyvane::Engine {

class Collider;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    float mass = 1.0f;          // below 1e-7 counts as 1e-7
    bool useGravity = true;

    // Changes take effect at the next physics step.
    void SetIsKinematic(bool value) { isKinematic = value; }

    // World velocity of the body while it is simulated, else zero.
    glm::vec3 velocity() const;

    template <class F>
    void Reflect(F& f) {
        f("isKinematic", isKinematic);
        f("mass", mass);
        f("useGravity", useGravity);
    }

private:
    friend class PhysicsScene;
    Ref<Collider> _driver;  // the collider whose body carries this object while dynamic
};

}  // namespace Skyvane::Engine

// CharacterController: a walking capsule moved with Bullet's convex sweeps: Move(motion) slides the object along
// what it bumps into at once and reports whether it stands on ground. The mover brings its own gravity.
#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/Component.hpp"

class btCollisionObject;
class btCapsuleShape;

namespace Skyvane::Engine {

class CharacterController : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;      // end to end, along Y
    float skinWidth = 0.05f;  // how close to the ground still counts as standing on it

    CharacterController();
    ~CharacterController() override;
    // Moves by `motion` (world units) now, with collisions, and carries the object along.
    void Move(const glm::vec3& motion);
    // Whether the body stood on ground after the last Move.
    bool isGrounded() const { return _grounded; }

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Reflect(F& f) {
        f("radius", radius);
        f("height", height);
    }

private:
    void UpdateGrounded();
    std::unique_ptr<btCapsuleShape> _shape;
    std::unique_ptr<btCollisionObject> _body;
    bool _grounded = false;
};

}  // namespace Skyvane::Engine

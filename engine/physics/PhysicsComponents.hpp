// PhysicsComponents: registers the physics components under the type names scene files use.
// Call PhysicsComponents::Register() once at start-up, before the first scene loads.
#pragma once

namespace Skyvane::Engine {

class PhysicsComponents {
public:
    // "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody".
    static void Register();
};

}  // namespace Skyvane::Engine

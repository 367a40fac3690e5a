/*
 * Links each physics component type to the name that scene files use for it, so changing a string
 * here breaks the scenes that already contain the old one. The abstract Collider base is left out,
 * as it cannot be created itself.
 */
#include "engine/physics/PhysicsComponents.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace Skyvane::Engine {

void PhysicsComponents::Register() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<CharacterController>("CharacterController");
}

}  // namespace Skyvane::Engine

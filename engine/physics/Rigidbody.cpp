/*
 * Asks the physics scene for the velocity on each call, keeping no copy.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/physics/PhysicsScene.hpp"

namespace Skyvane::Engine {

glm::vec3 Rigidbody::velocity() const { return PhysicsScene::Instance().VelocityOf(*this); }

}  // namespace Skyvane::Engine

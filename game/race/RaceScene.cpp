/*
 * Builds a look rotation with y as up, giving the identity for a zero vector, which has no
 * direction to look along.
 */
#include "game/race/RaceScene.hpp"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.hpp"

namespace Skyvane::RaceScene {

glm::quat LookAlong(const glm::vec3& forward) {
    if (glm::dot(forward, forward) == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return Engine::Transform::LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace Skyvane::RaceScene

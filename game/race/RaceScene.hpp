// RaceScene: placing things in the level the way the race does: looking along a direction with the scene's
// up as up.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Skyvane::RaceScene {

// The rotation looking along forward with the scene's up as up; no turn at all for a zero vector.
glm::quat LookAlong(const glm::vec3& forward);

}  // namespace Skyvane::RaceScene

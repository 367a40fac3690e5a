/*
 * Computes both ends from the current transform at each call, so the line follows the object.
 */
#include "game/scene/DrawForward.hpp"

#include "engine/scene/GameObject.hpp"

namespace Skyvane {

glm::vec3 DrawForward::LineStart() const { return transform().position(); }
glm::vec3 DrawForward::LineEnd() const { return transform().position() + transform().forward() * Length; }

}  // namespace Skyvane

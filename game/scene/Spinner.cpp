/*
 * Adds a small turn each frame, scaled by frame time.
 */
#include "game/scene/Spinner.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Time.hpp"
#include "engine/scene/Transform.hpp"

namespace Skyvane {

void Spinner::Update() {
    float angle = glm::radians(DegreesPerSecond * Engine::Time::deltaTime());
    Engine::Transform& t = transform();
    // Multiplying from the left keeps the axis the world's, not the object's own.
    t.SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * t.rotation());
}

}  // namespace Skyvane

// DrawForward: a red line 3 units along the object's forward, drawn in development builds' debug overlay only.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.hpp"

namespace Skyvane {

class DrawForward : public Engine::Component {
public:
    static constexpr float Length = 3.0f;
    // The line's two ends in world space.
    glm::vec3 LineStart() const;
    glm::vec3 LineEnd() const;
};

}  // namespace Skyvane

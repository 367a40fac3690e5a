// JoystickInput: the vertical joystick's state for the level, shared by the joystick and input systems.
// Made anew for every level scene; JoystickSystem writes it from the first touch, InputSystem reads `input`.
#pragma once
#include <glm/vec2.hpp>

namespace Skyvane {

class JoystickInput {
public:
    glm::vec2 anchorPoint{0.0f, 0.0f};  // screen pixels of the joystick's centre for the current touch
    float input = 0.0f;                 // deflection in [-1, 1]; positive (finger above the anchor) climbs
    bool isAnchorSet = false;           // a touch is under way; kept for the debug view, no system reads it
};

}  // namespace Skyvane

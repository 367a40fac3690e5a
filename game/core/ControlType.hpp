// ControlType: the control scheme in use. The value is also the index of its ControlConfig in Configuration.
#pragma once
#include <cstdint>

namespace Skyvane {

enum class ControlType : int32_t {
    Tap = 0,
    Meditative = 1,
    Joystick = 2,
};

}  // namespace Skyvane

// ButtonState: the look of a skin button. Unlocked shows the skin as owned; RewardedBlock and Money both show
// it as locked; None leaves the look as it is. The skin screen uses Unlocked and Money.
#pragma once
#include <cstdint>

namespace Skyvane {

enum class ButtonState : int32_t {
    None = 0,
    Unlocked = 1,
    RewardedBlock = 2,
    Money = 3,
};

}  // namespace Skyvane

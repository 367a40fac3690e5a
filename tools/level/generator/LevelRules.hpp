// LevelRules: the numbers the level generator's parts must agree on: where the race puts its boosters, and how
// far a bird's centre keeps from an obstacle's surface.
#pragma once

namespace Skyvane::LevelTool {

inline constexpr float kPi = 3.14159265f;
// From an obstacle's surface to the bird's centre (radius 0.45 + margin).
inline constexpr float kClearance = 1.25f;
// First booster candidates of the race's three stretches (spline parameter); kept free so boosters go there.
inline constexpr float kBoosterParameters[3] = {0.125f, 0.3916667f, 0.6583333f};

}  // namespace Skyvane::LevelTool

// GeneralNumber: a float written the way the game's labels show numbers: up to 7 significant digits,
// no trailing zeros (2.5 -> "2.5", 12 -> "12", 0.35f -> "0.35").
#pragma once
#include <string>

namespace Skyvane {

std::string GeneralNumber(float value);

}  // namespace Skyvane

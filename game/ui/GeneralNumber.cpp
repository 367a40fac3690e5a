/*
 * Formats a float through snprintf's %G, which turns to an exponent for large numbers: 12345678
 * gives 1.234568E+07.
 */
#include "game/ui/GeneralNumber.hpp"

#include <cstdio>

namespace Skyvane {

std::string GeneralNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

}  // namespace Skyvane

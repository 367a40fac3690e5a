// BoosterPlacementError: thrown when a stretch of the flight path has no place for its booster, a fault of the
// level's layout (no ground below, or the path blocked, at every candidate). what() is the game's message.
#pragma once
#include <stdexcept>

namespace Skyvane {

class BoosterPlacementError : public std::runtime_error {
public:
    // The stretch of spline parameter that was searched, for level builders' diagnostics.
    BoosterPlacementError(float startTime, float endTime)
        : std::runtime_error("No point was found for booster"), startTime(startTime), endTime(endTime) {}

    float startTime;
    float endTime;
};

}  // namespace Skyvane

#include "game/race/DistanceSorter.hpp"

#include <cmath>

namespace Skyvane {

namespace {
// -1, 0 or 1 as a is below, level with or above b; NaN below every number.
int CompareFractions(float a, float b) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
    if (aNaN && bNaN) return 0;
    return aNaN ? -1 : 1;
}
}  // namespace

int DistanceSorter::Compare(const Entry& x, const Entry& y) const { return CompareFractions(y.second, x.second); }

}  // namespace Skyvane

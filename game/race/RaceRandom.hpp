// RaceRandom: the race's pseudo-random draws (bots' skins and speed factors, the egg's free skin).
// One generator for the run, seeded from the system's entropy; tests call Seed for a repeatable sequence.
#pragma once
#include <cstdint>
#include <random>

namespace Skyvane {

class RaceRandom {
public:
    static void Seed(uint32_t seed);
    // An integer drawn uniformly from [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float drawn uniformly from [minInclusive, maxInclusive], both ends reachable.
    static float RangeInclusive(float minInclusive, float maxInclusive);

private:
    static std::mt19937& Generator();
};

}  // namespace Skyvane

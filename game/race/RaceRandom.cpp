/*
 * Draws integers and floats from one shared generator. Each call builds its own distribution, so
 * after Seed the results depend only on the seed and the order of calls.
 */
#include "game/race/RaceRandom.hpp"

namespace Skyvane {

std::mt19937& RaceRandom::Generator() {
    // Created on first use, so calls from other files' static initialisers also find it ready.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void RaceRandom::Seed(uint32_t seed) { Generator().seed(seed); }

int RaceRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus 1.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Generator());
}

float RaceRandom::RangeInclusive(float minInclusive, float maxInclusive) {
    // A whole number of steps in [0, 2^24] over 2^24 reaches both ends exactly.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> pick(0, steps);
    const float u = static_cast<float>(pick(Generator())) / static_cast<float>(steps);
    const float value = minInclusive + (maxInclusive - minInclusive) * u;
    // Rounding in the line above can land just past the upper end.
    return value > maxInclusive ? maxInclusive : value;
}

}  // namespace Skyvane

// LevelRandom: the level generator's random numbers, the same sequence for a seed on every machine and compiler.
// LevelRandom r(seed); r.Range(2, 5); r.Int(0, 3); r.Chance(0.3f). (The standard distributions differ between libraries.)
// Draw one number per statement: two draws in one call's arguments come in an order each compiler picks.
#pragma once
#include <cstdint>

namespace Skyvane::LevelTool {

class LevelRandom {
public:
    explicit LevelRandom(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { Next(); }

    // 32 random bits (a permuted congruential generator).
    uint32_t Next() {
        uint64_t old = _state;
        _state = old * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform whole number in [lo, hi].
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
    bool Chance(float p) { return Unit() < p; }

private:
    uint64_t _state;
};

}  // namespace Skyvane::LevelTool

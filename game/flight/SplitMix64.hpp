// SplitMix64: a tiny, fully specified pseudo-random generator (Steele, Lea and Flood, "Fast splittable
// pseudorandom number generators", 2014). The same seed gives the same draws on every compiler and platform.
#pragma once
#include <cstdint>

namespace Skyvane {

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : _state(seed) {}

    // The next 64 random bits.
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer uniform in [minInclusive, maxInclusive]. For small ranges the bias of the remainder is
    // below 1e-18, far under anything a game could notice.
    int64_t RangeInclusive(int64_t minInclusive, int64_t maxInclusive) {
        const uint64_t span = static_cast<uint64_t>(maxInclusive - minInclusive) + 1u;
        return minInclusive + static_cast<int64_t>(Next() % span);
    }
    // A real uniform in [0, 1), from the top 53 bits.
    double NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    uint64_t _state;
};

}  // namespace Skyvane

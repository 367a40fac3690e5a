// HashMix: folds values into a 64-bit hash, for telling whether a set of things changed since last time.
#pragma once
#include <cstdint>
#include <cstring>

namespace Skyvane::Engine {

// Folds a value into a hash (a 64-bit finaliser: neighbouring inputs give unrelated outputs).
inline uint64_t HashMix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// Folds floats in by their exact bits, so any change at all, even of a sign of zero, changes the hash.
inline uint64_t HashMixFloats(uint64_t h, const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, values + i, sizeof bits);
        h = HashMix(h, bits);
    }
    return h;
}

}  // namespace Skyvane::Engine

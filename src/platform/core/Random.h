// The game's one seedable random source.
#pragma once

#include <cstdint>
#include <random>

namespace fry {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return m_seed; }

    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, max]; the order of the bounds does not matter.
    float Range(float min, float max);
    // Float in [0, 1).
    float Value();

private:
    std::mt19937_64 m_engine;
    uint64_t m_seed = 0;
};

}  // namespace fry

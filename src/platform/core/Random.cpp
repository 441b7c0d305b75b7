// The game's one seedable random source. Distributions are computed by hand so that a seed gives the
// same sequence on every standard library.
#include "platform/core/Random.h"

namespace fry {

void Random::Seed(uint64_t seed) {
    m_seed = seed;
    m_engine.seed(seed);
}

float Random::Value() {
    // 24 random bits give every float in [0, 1) with a 2^-24 step.
    return static_cast<float>(m_engine() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(m_engine() % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace fry

#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The seeded random source; one per Runtime so tests can fix the draws.
class Random {
public:
    explicit Random(uint64_t seed = 0x5C4A9Du) : _engine(seed) {}
    void Seed(uint64_t seed) { _engine.seed(seed); }
    // Integer from the half-open range [minInclusive, maxExclusive); an empty range gives min.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(_engine);
    }
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(_engine);
    }

private:
    std::mt19937_64 _engine;
};

}  // namespace Engine

#pragma once
// Uniform random numbers from one seedable generator.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 0) { Seed(seed); }

    // 0 seeds from a non-deterministic source.
    void Seed(std::uint32_t seed) { generator_.seed(seed != 0 ? seed : std::random_device{}()); }

    // Uniform integer with minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(generator_);
    }
    // Uniform float in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_); }

private:
    std::mt19937 generator_;
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/random.h"

namespace engine {

namespace {
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};
Pcg32& Generator() {
    static Pcg32 g;
    return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    auto& g = Generator();
    g.state = 0;
    g.inc = (seed << 1u) | 1u;
    g.Next();
    g.state += 0x853c49e6748fea9bULL + seed;
    g.Next();
}

std::uint32_t Random::Next() {
    return Generator().Next();
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's bounded draw without bias.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(m >> 32u));
}

float Random::Range(float min, float max) {
    // 24 random bits over [0, 1], both ends reachable.
    const float u = static_cast<float>(Next() >> 8u) / static_cast<float>((1u << 24u) - 1u);
    const float v = min + (max - min) * u;
    return v > max ? max : (v < min ? min : v);
}

}  // namespace engine

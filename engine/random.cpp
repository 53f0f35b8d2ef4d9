// SPDX-License-Identifier: MIT
#include "engine/random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // An odd increment gives the 64-bit generator its full period, so the low bit is forced on
    // whatever the seed.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL + seed;
    Next();
}

std::uint32_t Random::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // A rotation of 0 would need a left shift by 32, which is undefined; the mask turns it into a
    // shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids signed overflow: the full int32 range spans 4294967295, which
    // still fits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's bounded draw without bias.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. With span 6 it is 4, so low words 0 to 3 are redrawn.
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

// SPDX-License-Identifier: MIT
#pragma once
// The engine's one random generator (PCG32). The same seed gives the same draws on
// every machine: the draws below do not depend on the standard library's distributions.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer in [min, max); min when max <= min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // Real in [min, max], both bounds included.
    static float Range(float min, float max);
    static std::uint32_t Next();
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// A game's random generator (PCG32), one for each engine. The same seed gives the same
// draws on every machine: the draws below do not depend on the standard library's
// distributions.
#include <cstdint>

namespace engine {

class Random {
public:
    void Seed(std::uint64_t seed);
    // Integer in [min, max); min when max <= min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // Real in [min, max], both bounds included.
    float Range(float min, float max);
    std::uint32_t Next();

private:
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
    std::uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace engine

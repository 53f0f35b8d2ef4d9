// SPDX-License-Identifier: MIT
// What the sound of a race costs the audio thread: one device block of the mixer with the
// race's looping voices (five engines, their grit blended, and the race's song made as it
// plays), retuned every block as the game retunes them every step. Measures only.
#ifdef CINCO_HAS_DESKTOP
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/desktop/mixer.h"

namespace {

void BM_MezclaCarrera(benchmark::State& state) {
    constexpr int kRate = 48000, kBlock = 512;
    const bool lift = state.range(0) != 0;
    platform::desktop::Mixer m(kRate);
    for (std::uint64_t v = 0; v < 5; ++v)
        m.Play(v, "motor", {0.4f, 1.2f, 0.2f * static_cast<float>(v) - 0.4f, 0.5f}, true);
    m.Play(9, "musica-carrera", {0.5f, lift ? 1.122462f : 1.0f, 0, lift ? 1.0f : 0.0f}, true,
           engine::AudioGroup::Music);
    std::vector<float> out(2 * kBlock);
    float pitch = 1.2f;
    for (auto _ : state) {
        pitch = pitch > 1.6f ? 1.2f : pitch + 0.001f;
        m.Tune(0, {0.45f, pitch, 0, 0.5f});
        m.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    // The share of the block's own playing time the mixing takes.
    state.counters["blocks_per_second_needed"] = static_cast<double>(kRate) / kBlock;
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_MezclaCarrera)->ArgName("lift")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif

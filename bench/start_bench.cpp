// SPDX-License-Identifier: MIT
// How long the game takes to start on its own data: the project read, every template
// and scene checked, the menu loaded; and beside it the menu's load alone, which is all
// a start did before the check. The difference is what the check costs. And what a race
// load costs in a running game, whose files were all checked at its start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Scripts/Registro.h"
#include "app/runner/game.h"
#include "bench/carrera.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

void BM_StartGame(benchmark::State& state) {
    engine::MemoryStorage files;  // the profile stays off the disk
    for (auto _ : state) {
        app::GameSetup setup;
        setup.dataFolder = "perfil";
        setup.storage = &files;
        setup.fixedStep = true;
        std::string error;
        auto e = app::StartGame(setup, error);
        if (!e) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(e.get());
        e.reset();
    }
}
BENCHMARK(BM_StartGame)->Unit(benchmark::kMillisecond);

void BM_LoadMenuOnly(benchmark::State& state) {
    RegistrarComponentesDelJuego();
    engine::MemoryStorage files;
    for (auto _ : state) {
        std::string error;
        auto project = engine::Project::Load(app::AssetsFolder(""), error);
        if (!project) state.SkipWithError(error.c_str());
        engine::Services services;
        services.storage = &files;
        services.dataFolder = "perfil";
        auto e = std::make_unique<engine::Engine>(std::move(*project), services);
        e->log().SetEcho(false);
        benchmark::DoNotOptimize(e->LoadSceneNow("Menu"));
        e.reset();
    }
}
BENCHMARK(BM_LoadMenuOnly)->Unit(benchmark::kMillisecond);

// The race scene loaded from the menu of a running game, as the start button does: the
// menu taken down, the race built from its checked form, its creation steps run.
void BM_CargaDeCarrera(benchmark::State& state) {
    const std::filesystem::path perfil = bancos::CarpetaDePerfil("carga");
    std::filesystem::remove_all(perfil);
    std::string error;
    auto game = bancos::AbrirCarrera(perfil.string(), nullptr, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    game->log().SetEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        game->LoadSceneNow("Menu");
        game->log().Take();
        state.ResumeTiming();
        if (!game->LoadSceneNow("Juego")) state.SkipWithError("the race scene did not load");
    }
    game.reset();
    std::filesystem::remove_all(perfil);
}
BENCHMARK(BM_CargaDeCarrera)->Unit(benchmark::kMicrosecond);

}  // namespace

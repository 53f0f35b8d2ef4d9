// SPDX-License-Identifier: MIT
// The player's item draw in the real race, many times over at each lead of the rivals:
// what share of the pickups ends with each ability, against the odds the draw is meant to
// have, and what one pickup's draw costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Scripts/Caja/Habilidades.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "bench/carrera.h"
#include "engine/log.h"

namespace {

// Percentages of Dinero, Escudo, Nitro and BloquearControles by the rivals' lead.
std::array<double, 4> Tabla(std::int64_t lugar) {
    if (lugar <= 0) return {60, 10, 30, 0};
    if (lugar == 1) return {56, 31, 13, 0};
    if (lugar == 2) return {12, 22, 56, 10};
    return {6, 11, 33, 50};
}

// A share further than this from its table value is reported as an error.
constexpr double kToleranciaPuntos = 0.5;

void BM_SorteoDeHabilidades(benchmark::State& state) {
    const std::int64_t lugar = state.range(0);
    engine::MemoryStorage files;  // the profile stays off the disk
    std::string error;
    auto game = bancos::AbrirCarrera("perfil", &files, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerController* jugador = PlayerController::De(*game).playerController.get();
    CanvasScript* canvas = CanvasScript::De(*game).canvasScript.get();
    PosicionDeRivalesManager* lugares = PosicionDeRivalesManager::De(*game).posicionDeRivalesManager.get();
    if (!jugador || !canvas || !lugares) {
        state.SkipWithError("the race scene has no player, canvas or place markers");
        return;
    }
    lugares->NumeroDeLugarMasAlto = static_cast<std::int32_t>(lugar);
    game->log().Take();

    std::array<std::int64_t, habilidades::kCuantos> veces{};
    for (auto _ : state) {
        jugador->DefinirContenidoCaja();
        ++veces[static_cast<std::size_t>(std::clamp(canvas->HabilidadDisponible, 0, habilidades::kCuantos - 1))];
        if (game->log().PendingCount() > 50000) game->log().Take();
    }
    game->log().Take();

    const auto sorteos = static_cast<double>(state.iterations());
    const std::array<double, 4> tabla = Tabla(lugar);
    double desvio = 100.0 * static_cast<double>(veces[habilidades::Vacio]) / sorteos;
    char etiqueta[96];
    std::snprintf(etiqueta, sizeof etiqueta, "table %g/%g/%g/%g", tabla[0], tabla[1], tabla[2], tabla[3]);
    state.SetLabel(etiqueta);
    for (std::size_t k = 0; k < tabla.size(); ++k) {
        const double parte = 100.0 * static_cast<double>(veces[k + 1]) / sorteos;
        state.counters[std::string(habilidades::kNombre[k + 1])] = parte;
        desvio = std::max(desvio, std::fabs(parte - tabla[k]));
    }
    state.counters["max_off"] = desvio;
    if (desvio > kToleranciaPuntos) state.SkipWithError("a share is more than half a point off the table");
    game.reset();
}
// 200,000 draws a row: a share then wanders about a tenth of a point at most.
BENCHMARK(BM_SorteoDeHabilidades)
    ->ArgName("lugar")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);

// A rival's draw by the last marker it entered, in percent of Dinero, Escudo, Nitro,
// BloquearControles and nothing: a rival behind the leaders draws aggressively.
std::array<double, 5> TablaRival(std::int64_t lugar) {
    if (lugar == 0) return {1300.0 / 15, 100.0 / 15, 100.0 / 15, 0, 0};
    if (lugar >= 1) return {90, 0, 0, 0, 10};
    if (lugar == -1) return {50, 30, 10, 0, 10};
    return {0, 10, 40, 40, 10};
}

// The same for a rival of the real race: its own draw, at a marker held fixed, each draw's
// ability read from the raw number it keeps; the routine each draw starts is dropped.
void BM_SorteoDeRival(benchmark::State& state) {
    const std::int64_t lugar = state.range(0);
    engine::MemoryStorage files;
    std::string error;
    auto game = bancos::AbrirCarrera("perfil", &files, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    RivalesManager* campo = RivalesManager::De(*game).rivalesManager.get();
    RivalesScript* rival = campo ? campo->Conductor(0, "the draw benchmark") : nullptr;
    if (!rival) {
        state.SkipWithError("the race scene has no rival");
        return;
    }
    rival->NumeroDeLugarEnElQueVa = static_cast<std::int32_t>(lugar);
    std::array<std::int64_t, 5> veces{};  // by ability code; 0: nothing
    for (auto _ : state) {
        rival->DefinirContenidoCaja();
        rival->StopAllRoutines();
        const std::int32_t codigo =
            RivalesScript::HabilidadPorSorteo(rival->NumeroDeLugarEnElQueVa, rival->TipoDeHabilidad);
        ++veces[static_cast<std::size_t>(std::clamp(codigo, 0, 4))];
    }
    const auto sorteos = static_cast<double>(state.iterations());
    const std::array<double, 5> tabla = TablaRival(lugar);
    const char* nombres[5] = {"Dinero", "Escudo", "Nitro", "BloquearControles", "nada"};
    double desvio = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        const double parte = 100.0 * static_cast<double>(veces[k == 4 ? 0 : k + 1]) / sorteos;
        state.counters[nombres[k]] = parte;
        desvio = std::max(desvio, std::fabs(parte - tabla[k]));
    }
    state.counters["max_off"] = desvio;
    if (desvio > kToleranciaPuntos) state.SkipWithError("a share is more than half a point off the table");
    game.reset();
}
BENCHMARK(BM_SorteoDeRival)
    ->ArgName("lugar")
    ->Arg(-3)
    ->Arg(-2)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: MIT
// The network never holds the frame loop up: an online race probing a server on
// 127.0.0.1 that answers, and one that never answers, frame times side by side in one
// run; and how long the HTTP client takes to close with a request hung in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/http_curl.h"
#include "platform/reachability.h"
#include "tests/support/servidor_http.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Tiempos {
    double p50 = 0, p99 = 0, max = 0;  // microseconds
    int probes = 0;                    // requests the server took
};

double Percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// An online race of `seconds` of game time at the fixed step, each frame timed. The frames
// are paced ten times faster than real time, so that the game meets the network about as
// it would: a server on this machine answers within a frame or two, well before the next
// probe, and a race of 35 s takes 3.5 s.
Tiempos Carrera(prueba::ServidorHttp& servidor, const std::string& camino, int seconds) {
    ::setenv("CINCO_PROBE_URL", servidor.Url(camino).c_str(), 1);
    platform::CurlHttpClient http;
    platform::SystemReachability reachability;
    engine::MemoryStorage files;
    app::GameSetup setup;
    setup.dataFolder = "perfil";
    setup.storage = &files;
    setup.fixedStep = true;
    setup.seed = 5;
    setup.http = &http;
    setup.reachability = &reachability;
    std::string error;
    auto e = app::StartGame(setup, error);
    if (!e) return {};
    std::ostringstream out;
    std::istringstream script("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
                              "call GameManager EstablecerOnline true\ncall GameManager IniciarJuego\nframes 2\n");
    app::Driver(*e, out).Run(script);
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(seconds) * 60);
    const auto paso =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::Engine::kFixedStep / 10));
    auto siguiente = Clock::now();
    for (int i = 0; i < seconds * 60; ++i) {
        const auto t0 = Clock::now();
        e->Frame(engine::Engine::kFixedStep);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        siguiente += paso;
        std::this_thread::sleep_until(siguiente);
    }
    Tiempos t{Percentil(us, 0.5), Percentil(us, 0.99), *std::max_element(us.begin(), us.end()), 0};
    t.probes = servidor.atendidos();
    e.reset();
    ::unsetenv("CINCO_PROBE_URL");
    return t;
}

// 35 s of race: the hung probe's watchdog has counted two misses, and the race goes on.
void BM_FrameTimeWhileProbing(benchmark::State& state) {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    for (auto _ : state) {
        prueba::ServidorHttp contesta, cuelga;
        const Tiempos bien = Carrera(contesta, "/ok", 35);
        const Tiempos mal = Carrera(cuelga, "/hang", 35);
        state.counters["answers_p50_us"] = bien.p50;
        state.counters["answers_p99_us"] = bien.p99;
        state.counters["answers_max_us"] = bien.max;
        state.counters["answered"] = bien.probes;
        state.counters["hangs_p50_us"] = mal.p50;
        state.counters["hangs_p99_us"] = mal.p99;
        state.counters["hangs_max_us"] = mal.max;
        state.counters["p99_ratio_hang_to_answer"] = bien.p99 > 0 ? mal.p99 / bien.p99 : 0;
    }
}
BENCHMARK(BM_FrameTimeWhileProbing)->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's end with `state.range(0)` requests hung on the server.
void BM_HttpShutdownWithHungRequests(benchmark::State& state) {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    prueba::ServidorHttp servidor;
    const int n = static_cast<int>(state.range(0));
    int colgados = 0;
    double peor = 0;
    for (auto _ : state) {
        auto http = std::make_unique<platform::CurlHttpClient>();
        for (int i = 0; i < n; ++i) http->Get(servidor.Url("/hang"), [](bool, const std::string&) {});
        colgados += n;
        if (!servidor.EsperarColgados(n)) state.SkipWithError("the server did not get the requests");
        const auto t0 = Clock::now();
        http.reset();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        peor = std::max(peor, s * 1e3);
        servidor.EsperarSoltados(colgados);
    }
    state.counters["worst_ms"] = peor;
}
BENCHMARK(BM_HttpShutdownWithHungRequests)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

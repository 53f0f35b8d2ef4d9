// SPDX-License-Identifier: MIT
#pragma once
// The addresses the connectivity probes ask: settings fixed when the game is built. For a
// run, the variables CINCO_PROBE_URL and CINCO_PROBE_HTTP_URL replace them (a test
// server, a network that lets only some sites through); one that is no http or https
// address is refused with a warning, and the probe then has no address: the game stays
// offline, every probe answering "no connection" at once.
#include <string>

namespace engine {
class Engine;
}

// The HTTPS probe of the race monitor and of the menu's check; empty: none, offline.
std::string DireccionSondeo(engine::Engine& e);
// The plain-HTTP probe that CheckInternetConnection only logs; empty: none, offline.
std::string DireccionSondeoHttp(engine::Engine& e);

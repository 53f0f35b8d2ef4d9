// SPDX-License-Identifier: MIT
#pragma once
// The balancing simulator: complete local races without a window, each a new game of its
// own, on a pool of game threads in this one process (by default one for each core),
// driven by a scripted pilot; their tallies summed into a summary that two runs over
// separate seed ranges merge exactly.
//
//   cinco-carriles simular --carreras N --semilla S --piloto quieto|azar|cazacajas|esquivador
//                          [--desde A --hasta B] [--hilos J] [--salida BASE]
//   cinco-carriles simular unir A.json B.json ... [--salida BASE]
//
// Race i (from A, default 0, to B, default N, not included) runs with the seed S + i.
// BASE.json (default `simulacion`) holds the tallies and what follows from them; BASE.csv
// the same as rows of `seccion,clave,valor`.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Runs the simulator's command line (the words after `simular`); returns the exit code.
int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app

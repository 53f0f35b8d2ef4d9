// SPDX-License-Identifier: MIT
#pragma once
// The game in a window lives in a module of its own (cinco-carriles-escritorio.so), which
// the program loads only when it opens a window: a run without one maps none of the
// window's, the sound's or the network's libraries. The module's one entry runs
// app::RunDesktop; the program lends it its engine, game and runner.
#include <iosfwd>

#include "app/runner/options.h"

namespace app {

struct Replay;

// The module's entry, under an unmangled name the program looks up.
using DesktopEntry = int(const Options& options, std::istream* script, const Replay* replay);
inline constexpr const char* kDesktopEntry = "cinco_carriles_escritorio";

// Loads the module and runs the game in a window as app::RunDesktop does (the same exit
// codes); 1, with the reason on standard error, when the module cannot be loaded.
int RunDesktopModule(const Options& options, std::istream* script, const Replay* replay);

}  // namespace app

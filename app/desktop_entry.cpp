// SPDX-License-Identifier: MIT
// The window module's entry: what the program calls once it has loaded the module.
#include <type_traits>

#include "app/desktop.h"
#include "app/desktop_module.h"

extern "C" __attribute__((visibility("default"))) int
cinco_carriles_escritorio(const app::Options& options, std::istream* script, const app::Replay* replay) {
    return app::RunDesktop(options, script, replay);
}

// The program calls the entry with the type it expects.
static_assert(std::is_same_v<decltype(cinco_carriles_escritorio), app::DesktopEntry>);

// SPDX-License-Identifier: MIT
#include "app/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "app/runner/game.h"

namespace app {
namespace {

// Where the module is: an installed game's lib/games/cinco-carriles/ (the way there from the
// program was fixed when the game was built), else beside the program, as in a build tree.
// Never a place the environment or the working folder names: what the module holds runs
// as the game. Empty when the system cannot tell where the program is (a bare name would
// send dlopen down the library path, which the environment sets).
std::filesystem::path ModulePath() {
    const std::filesystem::path here = ProgramFolder();
    if (here.empty() || !here.is_absolute()) return {};
    const std::filesystem::path installed = (here / CINCO_MODULE_FROM_BIN / CINCO_DESKTOP_MODULE).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
    return here / CINCO_DESKTOP_MODULE;
}

}  // namespace

int RunDesktopModule(const Options& options, std::istream* script, const Replay* replay) {
    const std::filesystem::path path = ModulePath();
    if (path.empty()) {
        std::cerr << "cinco-carriles: cannot load the window's front end: the program cannot tell where it is\n";
        return 1;
    }
    // Kept loaded to the end of the process: the sound's and the drivers' threads and exit
    // handlers may run after the window closes.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::cerr << "cinco-carriles: cannot load the window's front end: " << dlerror() << "\n";
        return 1;
    }
    auto* run = reinterpret_cast<DesktopEntry*>(dlsym(module, kDesktopEntry));
    if (!run) {
        std::cerr << "cinco-carriles: " << path.string() << " is not the window's front end: " << dlerror() << "\n";
        return 1;
    }
    return run(options, script, replay);
}

}  // namespace app

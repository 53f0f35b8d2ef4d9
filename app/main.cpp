// cinco-carriles: the game, its headless driver and its command line.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/options.h"
#include "engine/log.h"
#include "platform/link_opener.h"

#ifdef CINCO_HAS_DESKTOP
#include "platform/desktop/desktop.h"
#endif

namespace {

int RunHeadless(const app::Options& o) {
    platform::SystemLinkOpener links;
    app::GameSetup setup;
    setup.assetsDir = o.assetsDir;
    setup.dataFolder = o.dataDir;
    setup.seed = o.seed.value_or(0);
    setup.fixedStep = true;
    setup.links = &links;
    std::string error;
    auto engine = app::StartGame(setup, error);
    if (!engine) {
        std::cerr << "cinco-carriles: " << error << "\n";
        return 1;
    }
    app::Driver driver(*engine, std::cout);
    if (!o.script.empty()) {
        if (o.script == "-") {
            driver.Run(std::cin);
        } else {
            std::ifstream in(o.script);
            if (!in) {
                std::cerr << "cinco-carriles: cannot read the script '" << o.script << "'\n";
                return 2;
            }
            driver.Run(in);
        }
    }
    if (o.frames) driver.Advance(*o.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "cinco-carriles: " << parsed.error << "\n" << "Try 'cinco-carriles --help'.\n";
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (o.version) {
        std::cout << "cinco-carriles " << CINCO_VERSION << "\n";
        return 0;
    }
    engine::Log::SetVerbose(o.verbose);
    if (o.headless) {
        if (o.script.empty() && !o.frames) {
            std::cerr << "cinco-carriles: --headless needs --script FILE|- or --frames N\n";
            return 2;
        }
        if (!o.screenshot.empty()) {
            std::cerr << "cinco-carriles: --screenshot needs the window; leave out --headless\n";
            return 2;
        }
        return RunHeadless(o);
    }
#ifdef CINCO_HAS_DESKTOP
    return platform::desktop::Run(o);
#else
    std::cerr << "cinco-carriles: this build has no desktop front end; use --headless\n";
    return 2;
#endif
}

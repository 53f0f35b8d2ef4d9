// SPDX-License-Identifier: MIT
// cinco-carriles: the game, its headless driver and its command line.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/headless.h"
#include "app/runner/options.h"
#include "app/runner/outside.h"
#include "app/runner/replay.h"
#include "app/runner/simulator.h"
#include "engine/log.h"
#include "platform/data_folder.h"
#include "platform/file_storage.h"

#ifdef CINCO_HAS_DESKTOP
#include "app/desktop_module.h"
#endif

namespace {

// The start reads every scene and template and builds the menu, some 7 MiB of small
// blocks touched once each. The heap grows for it in one step, the files' texts come from
// it too (not from maps of their own), and what the checks let go stays for the menu,
// so the kernel is asked to back it with large pages: a few faults instead of thousands.
void PrepareHeapForTheStart() {
    constexpr int kStartHeap = 8 << 20;
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 * kStartHeap);
    mallopt(M_TOP_PAD, kStartHeap);
    auto* const from = static_cast<char*>(sbrk(0));
    // More than the heap holds yet, so it grows now (volatile: the pair is not optimised away).
    void* volatile block = std::malloc(std::size_t{1} << 18);
    std::free(block);
    auto* const to = static_cast<char*>(sbrk(0));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto* const start = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(from) & ~(page - 1));
    if (from != reinterpret_cast<char*>(-1) && to > start)
        madvise(start, static_cast<std::size_t>(to - start), MADV_HUGEPAGE);
    mallopt(M_TOP_PAD, 128 << 10);  // the usual steps again after the start
}

// The game of `setup`; none, with the reason on standard error, when it cannot start.
std::unique_ptr<engine::Engine> Start(const app::GameSetup& setup) {
    std::string error;
    auto engine = app::StartGame(setup, error);
    if (!engine) std::cerr << "cinco-carriles: " << error << "\n";
    return engine;
}

// A replay played back without a window, in the world it was recorded in; the digest of
// its last frame on standard output.
int PlayBackHeadless(const app::Replay& replay, app::GameSetup& setup, engine::MemoryStorage& memory) {
    app::SetUpReplay(replay, setup, memory);
    app::PlaybackWorld world(replay);
    world.Lend(setup);
    auto engine = Start(setup);
    if (!engine) return 1;
    app::DumpConfig dump;
    world.Show(dump);
    std::ostream quiet(nullptr);  // the inputs' own answers were printed when they ran
    app::Driver driver(*engine, quiet, dump);
    app::Playback(replay, *engine, driver, world.kept()).Run();
    std::cout << app::DigestLine(*engine, dump) << "\n";
    return 0;
}

// Without a window nothing leaves the process: links are written down for the dump, and
// the ads and the network are the script's. A run keeps its replay in the profile; a
// replay played back keeps none, and its profile is the replay's own, in memory.
int RunHeadless(const app::Options& o, std::istream* script, const app::Replay* replay) {
    platform::FileStorage files;
    engine::MemoryStorage memory;
    app::GameSetup setup;
    setup.assetsDir = o.assetsDir;
    setup.dataFolder = o.dataDir;
    setup.seed = o.seed.value_or(0);
    setup.fixedStep = true;
    setup.storage = &files;
    setup.verbose = o.verbose;
    if (replay) return PlayBackHeadless(*replay, setup, memory);
    // The folder is the window's too: a run without a window refuses the same one.
    if (const std::string folder = o.dataDir.empty() ? platform::DefaultDataFolder() : o.dataDir; !folder.empty()) {
        std::string error;
        if (!app::PrepareDataFolder(folder, error)) {
            std::cerr << "cinco-carriles: " << error << "\n";
            return 1;
        }
    }
    app::HeadlessWorld mundo;
    std::unique_ptr<app::Recorder> recorder = app::RecordRun(setup, files);
    mundo.Lend(setup);
    auto engine = Start(setup);
    if (!engine) return 1;
    app::DumpConfig dump;
    mundo.Show(dump);
    app::Driver driver(*engine, std::cout, dump);
    driver.Record(recorder.get());
    app::RunScript(driver, script, o.frames, std::cerr);
    if (o.frames) driver.Advance(*o.frames);  // the rest of the frames the script left
    if (o.digest) std::cout << app::DigestLine(*engine, dump) << "\n";
    if (recorder) recorder->Finish(*engine);
    return 0;
}

// Reads a replay for --replay; false with the reason on standard error. Only a regular
// file is read: a pipe or a device given here is refused at once.
bool LoadReplay(const std::string& path, app::Replay& replay) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (platform::ReadRegularFile(path, app::Replay::kMostBytes, bytes, error)) {
    case engine::Storage::Read::Missing: error = "cannot read it: there is no such file"; break;
    case engine::Storage::Read::NotAFile:
    case engine::Storage::Read::Failed: error = "cannot read it: " + error; break;
    case engine::Storage::Read::Ok: {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (ReadReplay(text, replay, error)) SameVersion(replay, error);
        break;
    }
    }
    if (error.empty()) return true;
    std::cerr << "cinco-carriles: the replay '" << path << "': " << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "simular")
        return app::Simulate({args.begin() + 1, args.end()}, std::cout, std::cerr);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "cinco-carriles: " << parsed.error << "\n"
                  << "Try 'cinco-carriles --help'.\n";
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
    engine::Log::Process().SetVerbose(o.verbose);
    if (!o.replay.empty() && (!o.script.empty() || o.frames)) {
        std::cerr << "cinco-carriles: --replay plays its own inputs; leave out --script and --frames\n";
        return 2;
    }
    app::Replay replay;
    if (!o.replay.empty() && !LoadReplay(o.replay, replay)) return 2;
    if (o.headless && o.script.empty() && !o.frames && o.replay.empty()) {
        std::cerr << "cinco-carriles: --headless needs --script FILE|-, --frames N or --replay FILE\n";
        return 2;
    }
    if (o.headless && !o.screenshot.empty()) {
        std::cerr << "cinco-carriles: --screenshot needs the window; leave out --headless\n";
        return 2;
    }
#ifndef CINCO_HAS_DESKTOP
    if (!o.headless) {
        std::cerr << "cinco-carriles: this build has no desktop front end; use --headless\n";
        return 2;
    }
#endif

    // The one reader of the script, for either front end.
    std::ifstream file;
    std::istream* script = nullptr;
    if (o.script == "-") {
        script = &std::cin;
    } else if (!o.script.empty()) {
        file.open(o.script);
        if (!file) {
            std::cerr << "cinco-carriles: cannot read the script '" << o.script << "'\n";
            return 2;
        }
        script = &file;
    }

    PrepareHeapForTheStart();
#ifdef CINCO_HAS_DESKTOP
    if (!o.headless) return app::RunDesktopModule(o, script, o.replay.empty() ? nullptr : &replay);
#endif
    return RunHeadless(o, script, o.replay.empty() ? nullptr : &replay);
}

// SPDX-License-Identifier: MIT
#pragma once
// The command line of cinco-carriles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    bool digest = false;  // print the digest of the last frame at the end of the run
    std::optional<std::uint64_t> seed;
    std::string script;     // a file, or "-" for standard input
    std::string dataDir;    // the profile's folder; empty: the default
    std::string assetsDir;  // scenes and templates; empty: the built-in folder
    std::optional<int> frames;
    std::string replay;  // a replay file to play back
    std::string screenshot;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool windowGiven = false;  // --window or --fullscreen: not the window as it was left
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: a bad command line
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app

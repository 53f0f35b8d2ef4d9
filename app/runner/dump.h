// SPDX-License-Identifier: MIT
#pragma once
// The state dump: one JSON line that shows the game as a tester sees it.
#include <string>

namespace engine {
class Engine;
}
namespace platform {
class RecordingLinkOpener;
class ScriptedAds;
class ScriptedNetwork;
}  // namespace platform

namespace app {

struct DumpConfig {
    std::string profileClass = "GameManager";        // its process-wide fields are the profile
    std::string canvasClass = "CanvasScript";        // the live canvas
    platform::RecordingLinkOpener* links = nullptr;  // its addresses are the dump's "links"
    platform::ScriptedAds* ads = nullptr;            // the headless run's ads, which `ad load` and `ad open-fails` set
    // The scripted outside world: the driver's "net" and "probe" set it, and its requests
    // are the dump's "requests". None: the run talks to the real network.
    platform::ScriptedNetwork* network = nullptr;
    // False: the state alone, without what happened since the last dump (the log, the
    // sounds, the links and the requests), which is left for the next dump to take.
    bool streams = true;
};

std::string Dump(engine::Engine& engine, const DumpConfig& config);

}  // namespace app

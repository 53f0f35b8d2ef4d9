#pragma once
// The state dump: one JSON line that shows the game as a tester sees it.
#include <string>

namespace engine {
class Engine;
}
namespace platform {
class RecordingLinkOpener;
class ScriptedAds;
}

namespace app {

struct DumpConfig {
    std::string profileClass = "GameManager";  // its process-wide fields are the profile
    std::string canvasClass = "CanvasScript";  // the live canvas
    platform::RecordingLinkOpener* links = nullptr;  // its addresses are the dump's "links"
    platform::ScriptedAds* ads = nullptr;  // the headless run's ads, which `ad load` and `ad open-fails` set
};

std::string Dump(engine::Engine& engine, const DumpConfig& config);

}  // namespace app

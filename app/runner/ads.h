// SPDX-License-Identifier: MIT
#pragma once
// The driver's side of the ads: the `ad` commands and the dump's "ads".
//
//   ad load fill|nofill|fail [TEXT]   how the scripted network answers the loads from now
//                                     on (TEXT: the ads' headline, or the failure's message)
//   ad open-fails                     the next ad shown fails to open
//   ad close                          the viewer closes the ad on show (early: no reward)
//   ad watch                          the viewer sits out a rewarded ad's countdown
//   ad wait                           every load asked for so far is answered by the next frame
#include <string>
#include <vector>

namespace engine {
class Engine;
class JsonWriter;
}  // namespace engine
namespace platform {
class ScriptedAds;
}

namespace app {

// Runs the words of one `ad` line (after "ad"). True with the line to print in `printed`,
// false with the fault in `error`. `scripted` is the headless run's network; without it
// only close, watch and wait apply.
bool RunAdCommand(engine::Engine& engine, platform::ScriptedAds* scripted, const std::vector<std::string>& words,
                  int line, std::string& printed, std::string& error);

// The dump's "ads": what the network has done, and the ad on show.
void WriteAds(engine::JsonWriter& out, engine::Engine& engine);

}  // namespace app

// SPDX-License-Identifier: MIT
#pragma once
// The lines in which a replay keeps a window run's real world: its reachability, the
// network's answers and the ads' (app/runner/outside.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ad_screen.h"
#include "engine/services.h"

namespace app {

// One input of the kept world, read.
struct OutsideInput {
    enum class Kind { Reach, Response, Ad } kind = Kind::Reach;
    engine::NetworkReach reach = engine::NetworkReach::ViaLocalArea;
    std::uint64_t number = 0;             // the request's, or the load's
    bool ok = false;                      // a response
    std::string error;                    // a response that failed
    std::optional<engine::AdContent> ad;  // an ad load filled; none: failed with adError
    engine::AdError adError;
};

// Whether `word` begins one of the kept world's inputs.
bool IsOutsideCommand(std::string_view word);
// Reads one of them; false with `error` set when it is damaged.
bool ReadOutsideInput(std::string_view line, OutsideInput& input, std::string& error);

// A text as a line of the replay holds it: cut at 1024 bytes, and whole UTF-8 (a byte
// that is not becomes U+FFFD). A window run tells the game the network's error texts so,
// so that its replay tells the game the same.
std::string KeepableText(const std::string& text);

std::string ReachLine(engine::NetworkReach reach);
std::string ResponseLine(std::uint64_t request, bool ok, const std::string& error);
std::string AdLine(const engine::ScreenAdNetwork::Answered& answer);
const char* ReachName(engine::NetworkReach reach);  // "local", "datos", "ninguna"
bool ReachNamed(std::string_view name, engine::NetworkReach& reach);

}  // namespace app

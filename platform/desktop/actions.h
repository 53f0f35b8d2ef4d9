// SPDX-License-Identifier: MIT
#pragma once
// What the player's keys and gamepad buttons do, by name, with the defaults of each.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace platform::desktop {

enum class Action { Left, Right, Nitro, Ability, Pause, Fullscreen, Screenshot };
constexpr std::size_t kActionCount = 7;

struct ActionInfo {
    Action action;
    const char* name;  // in the key table's file
    // The on-screen buttons it presses, tried in order until one takes the press (Pause
    // closes an ad on show, resumes when the pause panel is up, and pauses otherwise).
    // Empty: the window's own.
    std::vector<std::string> operations;
    std::vector<std::string> keys;
    std::vector<std::string> pad;
};
const std::array<ActionInfo, kActionCount>& Actions();
const ActionInfo& InfoOf(Action a);

}  // namespace platform::desktop

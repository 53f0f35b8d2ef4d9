// SPDX-License-Identifier: MIT
#pragma once
// What the player's keys and gamepad buttons do, by name, with the defaults of each.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace platform::desktop {

enum class Action { Left, Right, Nitro, Ability, Pause, Back, Fullscreen, Screenshot };
constexpr std::size_t kActionCount = 8;

struct ActionInfo {
    Action action;
    const char* name;   // in the key table's file
    const char* label;  // on the Controles page
    // The on-screen buttons it presses, tried in order until one takes the press (Pause
    // closes an ad on show, resumes when the pause panel is up, and pauses otherwise).
    // Empty: the window's own.
    std::vector<std::string> operations;
    // Then, when none took it: the back button of the screen on top, and after it `after`.
    bool back = false;
    std::vector<std::string> after;
    std::vector<std::string> keys;
    std::vector<std::string> pad;
};
const std::array<ActionInfo, kActionCount>& Actions();
const ActionInfo& InfoOf(Action a);

}  // namespace platform::desktop

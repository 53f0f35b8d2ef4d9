// SPDX-License-Identifier: MIT
#pragma once
// The key table: which keys and gamepad buttons do what. It is kept in controles.json in
// the profile's folder, written with the defaults when missing; the player may remap it.
// A broken file is reported once in the log and the defaults are used (the file is left
// as it is, for the player to mend).
//
//   {"teclado": {"izquierda": ["Left", "A"], ...}, "mando": {"izquierda": ["dpleft"], ...}}
//
// Keys are named as SDL names them ("Left", "A", "Space", "Escape", "Keypad 4", "F11"),
// gamepad buttons as SDL's game controller names them ("a", "x", "start", "dpleft").
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/actions.h"

namespace platform::desktop {

class Controls {
public:
    Controls();  // the defaults

    // Far more than any table: the largest file read.
    static constexpr std::size_t kLargestTable = 64u << 10;
    // Reads the file; writes the defaults there when it is missing. Problems go to the log;
    // something there that is not a file (a pipe, a folder) is kept aside as damaged.
    static Controls Load(const std::string& path);
    // The table as the file holds it.
    std::string ToJson() const;
    // Reads a table; false with `problems` when the text is not a table at all. Unknown
    // actions and names are listed in `problems` and skipped; an action left out keeps
    // its defaults.
    bool Parse(std::string_view json, std::vector<std::string>& problems);

    std::optional<Action> ForKey(SDL_Keycode key) const;
    std::optional<Action> ForPad(SDL_GameControllerButton button) const;
    const std::vector<SDL_Keycode>& Keys(Action a) const { return keys_[static_cast<std::size_t>(a)]; }
    const std::vector<SDL_GameControllerButton>& Pad(Action a) const { return pad_[static_cast<std::size_t>(a)]; }

private:
    std::array<std::vector<SDL_Keycode>, kActionCount> keys_;
    std::array<std::vector<SDL_GameControllerButton>, kActionCount> pad_;
};

}  // namespace platform::desktop

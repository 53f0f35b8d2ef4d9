// SPDX-License-Identifier: MIT
#pragma once
// The app's persistent data folder: $XDG_DATA_HOME/cinco-carriles, by default
// ~/.local/share/cinco-carriles, unless the command line names another.
#include <string>

namespace platform {

// The folder to use; empty when no home can be found. Nothing is created here.
std::string DefaultDataFolder();
// Creates the folder and its parents when missing; false with `error` set on failure.
bool EnsureFolder(const std::string& path, std::string& error);

}  // namespace platform

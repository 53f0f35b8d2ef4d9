// SPDX-License-Identifier: MIT
#pragma once
// Where the game keeps what it writes, as a desktop expects: the profile and the replays
// in $XDG_DATA_HOME/cinco-carriles (~/.local/share/cinco-carriles), the settings and the
// key table in $XDG_CONFIG_HOME/cinco-carriles (~/.config/cinco-carriles), the log of the
// last runs in $XDG_STATE_HOME/cinco-carriles (~/.local/state/cinco-carriles). A data
// folder named on the command line holds the settings too.
#include <string>
#include <vector>

namespace platform {

// The folders to use; empty when no home can be found. Nothing is created here.
std::string DefaultDataFolder();
std::string DefaultConfigFolder();
std::string DefaultStateFolder();
// Creates the folder and its parents when missing; false with `error` set on failure.
bool EnsureFolder(const std::string& path, std::string& error);

// The settings files, which earlier versions kept in the data folder.
const std::vector<std::string>& SettingsFiles();
// Moves each settings file found in `dataFolder` to `configFolder`, once: a file already
// in `configFolder` is never replaced. Each move is written to the log.
void MoveSettingsOnce(const std::string& dataFolder, const std::string& configFolder);

}  // namespace platform

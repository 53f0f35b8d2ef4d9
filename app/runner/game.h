// SPDX-License-Identifier: MIT
#pragma once
// Builds the engine the way every front end runs it: the project settings, the game's
// components, the services, the profile's folder, and the first scene, once every scene
// and template has been checked.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"

namespace app {

struct GameSetup {
    std::string assetsDir;   // empty: the one beside the program
    std::string dataFolder;  // empty: the default persistent folder
    // The settings' folder; empty: the desktop's own when the data folder is the default
    // one, else the data folder.
    std::string configFolder;
    std::uint64_t seed = 0;
    bool fixedStep = false;
    engine::AudioBackend* audio = nullptr;
    engine::LinkOpener* links = nullptr;
    engine::Storage* storage = nullptr;            // null: files in the data folder
    engine::AdNetwork* ads = nullptr;              // null: no ad network, no ad filled
    engine::HttpClient* http = nullptr;            // null: every request fails
    engine::Reachability* reachability = nullptr;  // null: never reachable
    engine::KeyTable* keys = nullptr;              // null: no key table to change
    bool verbose = false;                          // the log's information lines go to stderr too
    bool echo = true;                              // off: the log writes nothing to stderr
    // Runs on the new game before its first scene loads: where a test or a tool sets
    // what the game starts with.
    std::function<void(engine::Engine&)> prepare;
};

// The folder this program's file is in, or an empty path where the system cannot tell.
std::filesystem::path ProgramFolder();

// The folder the scenes come from: the one given, else $CINCO_DATA, else the one found
// beside the program (an installed game's share/cinco-carriles, a build tree's data link).
std::string AssetsFolder(const std::string& given);
// The folder of the catalogues of the player's languages: CINCO_LOCALE when set, else
// <prefix>/share/locale beside an installed program, else the one a build tree makes.
std::string LocaleFolder();

// Makes ready the profile's folder of a run that keeps its profile on disk: creates it
// when missing and removes what killed saves left behind (the temporaries of the
// profile, the settings and the replays, nothing else). False with `error` set when the
// folder cannot be one (a file stands in its way).
bool PrepareDataFolder(const std::string& folder, std::string& error);

// Null with `error` set when the project, a scene of its list or a template file cannot
// be read; `error` then names every broken file, with the line and the field.
std::unique_ptr<engine::Engine> StartGame(const GameSetup& setup, std::string& error);

// Reads and checks every scene and template file as a start does, and runs nothing: the
// starts that follow in this process (and in its forks) build from what it checked. False
// with `error` set as StartGame sets it.
bool CheckGameData(const std::string& assetsDir, std::string& error);

}  // namespace app

// SPDX-License-Identifier: MIT
#include "platform/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/log.h"

namespace platform {

namespace {

// Finds the per-user folders for data, settings and state, creates folders on request and moves
// settings files out of the data folder. Each default folder comes from its environment variable
// or, failing that, from the home folder: HOME first, then the password database. When neither
// gives a home the result is an empty string, on which MoveSettingsOnce does nothing.
std::string Home() {
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// $VARIABLE/cinco-carriles when it names an absolute folder, else ~/FALLBACK/cinco-carriles.
std::string Folder(const char* variable, const char* fallback) {
    // An empty or relative value counts as unset, so the variable cannot tie the folder to the
    // working directory.
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') return std::string(xdg) + "/cinco-carriles";
    const std::string home = Home();
    if (home.empty()) return {};
    return home + "/" + fallback + "/cinco-carriles";
}

}  // namespace

std::string DefaultDataFolder() {
    return Folder("XDG_DATA_HOME", ".local/share");
}

std::string DefaultConfigFolder() {
    return Folder("XDG_CONFIG_HOME", ".config");
}

std::string DefaultStateFolder() {
    return Folder("XDG_STATE_HOME", ".local/state");
}

bool EnsureFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An error counts only if no folder stands at the path afterwards.
    if (ec && !std::filesystem::is_directory(path)) {
        error = path + ": " + ec.message();
        return false;
    }
    return true;
}

const std::vector<std::string>& SettingsFiles() {
    static const std::vector<std::string> files{"ajustes.json", "controles.json"};
    return files;
}

void MoveSettingsOnce(const std::string& dataFolder, const std::string& configFolder) {
    namespace fs = std::filesystem;
    if (dataFolder.empty() || configFolder.empty() || dataFolder == configFolder) return;
    for (const std::string& name : SettingsFiles()) {
        const fs::path from = fs::path(dataFolder) / name, to = fs::path(configFolder) / name;
        std::error_code ec;
        // Nothing to move, or a file already in place, is passed over without a log line.
        if (!fs::is_regular_file(from, ec) || fs::exists(to, ec)) continue;
        fs::rename(from, to, ec);
        if (ec) {  // another file system: a copy, then the old one goes
            ec.clear();
            // The original goes only after a successful copy; a failure of either step leaves `ec`
            // set for the warning below.
            if (fs::copy_file(from, to, ec)) fs::remove(from, ec);
        }
        if (ec)
            engine::Log::Process().Warning("The settings file " + from.string() + " could not be moved to " +
                                           to.string() + ": " + ec.message());
        else
            engine::Log::Process().Info("The settings file " + from.string() + " moved to " + to.string());
    }
}

}  // namespace platform

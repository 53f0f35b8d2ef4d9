// SPDX-License-Identifier: MIT
#include "platform/link_opener.h"

#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/log.h"

// Hands web addresses to xdg-open in a child process, or only records them. Both openers go
// through Refused first, so an address that fails the check is logged and returns false before
// anything is started or kept. The child gets this process's environment through environ.
extern char** environ;

namespace platform {

bool IsSafeWebAddress(const std::string& address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0) return false;
    if (address.size() > 2048) return false;
    // Unsigned, so bytes of 0x80 and above are not taken for negative ones and refused.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return address[scheme.size()] != '/';
}

namespace {

bool Refused(const std::string& address, engine::Log& log) {
    if (IsSafeWebAddress(address)) return false;
    log.Error("Refused to open '" + address + "': only https addresses are opened");
    return true;
}

}  // namespace

bool RecordingLinkOpener::Open(const std::string& address, engine::Log& log) {
    if (Refused(address, log)) return false;
    log.Info("Link recorded, no browser started: " + address);
    opened_.push_back(address);
    return true;
}

std::vector<std::string> RecordingLinkOpener::Take() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
}

bool SystemLinkOpener::Open(const std::string& address, engine::Log& log) {
    if (Refused(address, log)) return false;
    pid_t pid = 0;
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Zero means only that the program started, not that a page was shown.
    if (rc != 0) {
        log.Error("Could not start xdg-open to show " + address);
        return false;
    }
    // The game keeps running behind the browser: the opener is reaped later, never
    // waited for.
    static std::vector<pid_t> openers;
    openers.push_back(pid);
    // waitpid gives 0 while a child still runs, which keeps it listed; a reaped child or an error
    // drops it.
    std::erase_if(openers, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    return true;
}

}  // namespace platform

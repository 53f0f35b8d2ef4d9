// SPDX-License-Identifier: MIT
#pragma once
// Opens a web page in the system browser through xdg-open, with the address as its one
// argument (no shell). Only https addresses are opened.
#include <string>
#include <vector>

#include "engine/services.h"

namespace platform {

class SystemLinkOpener final : public engine::LinkOpener {
public:
    bool Open(const std::string& address, engine::Log& log) override;
};

// A headless run's and the tests' opener: nothing leaves the process. An address is
// checked as the system opener checks it, written to the log and kept for the state
// dump; no browser is started.
class RecordingLinkOpener final : public engine::LinkOpener {
public:
    bool Open(const std::string& address, engine::Log& log) override;
    // The addresses opened since the last call, in order.
    std::vector<std::string> Take();

private:
    std::vector<std::string> opened_;
};

// True for an address that may be handed to the browser: https, a host, no spaces or
// control characters.
bool IsSafeWebAddress(const std::string& address);

}  // namespace platform

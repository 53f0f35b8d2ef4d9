#pragma once
// Opens a web page in the system browser through xdg-open, with the address as its one
// argument (no shell). Only https addresses are opened.
#include "engine/services.h"

namespace platform {

class SystemLinkOpener final : public engine::LinkOpener {
public:
    bool Open(const std::string& address) override;
};

// True for an address that may be handed to the browser: https, a host, no spaces or
// control characters.
bool IsSafeWebAddress(const std::string& address);

}  // namespace platform

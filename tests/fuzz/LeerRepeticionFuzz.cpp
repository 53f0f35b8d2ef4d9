// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the replay reader. It must never crash, must say why it
// refuses a file, and whatever replay it accepts must be written back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/runner/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::Replay replay;
    std::string error;
    if (!app::ReadReplay(text, replay, error)) {
        if (error.empty()) {
            std::fputs("refused without a message\n", stderr);
            std::abort();
        }
        return 0;
    }
    const std::string written = app::WriteReplay(replay);
    app::Replay again;
    if (!app::ReadReplay(written, again, error)) {
        std::fprintf(stderr, "the replay written back is refused: %s\n", error.c_str());
        std::abort();
    }
    if (app::WriteReplay(again) != written) {
        std::fputs("the replay written back reads as another\n", stderr);
        std::abort();
    }
    return 0;
}

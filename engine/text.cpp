// SPDX-License-Identifier: MIT
#include "engine/text.h"

namespace engine::detail {

// Appends the pattern to `out` in one pass, each %d or %s taking the next piece in order.
void ComposeInto(std::string& out, std::string_view pattern, const std::string* pieces, std::size_t count) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A percent sign ending the pattern has no letter after it to read, so it stays.
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char kind = pattern[++i];
        if (kind == '%') {
            out += '%';
        } else if ((kind == 'd' || kind == 's') && next < count) {
            out += pieces[next++];
        } else {
            // Out of pieces, the mark stays: "%d/%d" with only "5" gives "5/%d".
            out += '%';
            out += kind;
        }
    }
}

}  // namespace engine::detail

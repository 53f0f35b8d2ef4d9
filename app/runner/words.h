// SPDX-License-Identifier: MIT
#pragma once
// Reading the words of command lines and replay lines.
#include <charconv>
#include <string_view>

namespace app {

// True when all of `text`, and nothing else, is a number of type T (a whole one for an
// integer type); `out` holds it then.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && p == end;
}

// The word at the start of `rest`, up to a space; `rest` moves on past it and the space.
inline std::string_view NextWord(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return word;
}

}  // namespace app

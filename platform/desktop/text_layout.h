// SPDX-License-Identifier: MIT
#pragma once
// Text in a widget's rectangle: UTF-8 read one character at a time, lines broken at
// spaces and at each "\n", and the size shrunk until the block fits.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

// The code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Bytes of the character that starts at `at` (1 for a broken one).
std::size_t Utf8Length(std::string_view text, std::size_t at);

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextBlock {
    float size = 0;  // pixels from the top of a line to the next
    std::vector<TextLine> lines;
    float height() const { return size * static_cast<float>(lines.size()); }
    bool fits = true;  // false: even the smallest size spills out
};

// The width of a text at a size, in pixels.
using Measure = std::function<float(std::string_view text, float size)>;

// The largest size from `size` down to `size * kSmallest` at which the text, broken into
// lines, fits the box; at the smallest size words too long for the box are broken too.
constexpr float kSmallest = 0.4f;
TextBlock FitText(std::string_view text, float boxWidth, float boxHeight, float size, const Measure& measure);

// The same, never below `smallest` pixels: a text that does not fit at that size is one
// line at it, cut at a character and ended with "…" so that it fits the box's width.
TextBlock FitTextOrCut(std::string_view text, float boxWidth, float boxHeight, float size, float smallest,
                       const Measure& measure);

// Where a line starts in a box for "left", "center" or "right" (anything else: centred).
float LineStart(const TextLine& line, float boxX, float boxWidth, std::string_view alignment);

}  // namespace platform::desktop

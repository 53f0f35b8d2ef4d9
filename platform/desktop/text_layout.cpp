// SPDX-License-Identifier: MIT
#include "platform/desktop/text_layout.h"

namespace platform::desktop {

// Decodes UTF-8 and lays text out in a box, with widths taken from the caller's Measure.
// Utf8Length sets the character boundaries that the decoder, the word splitter and the ellipsis
// cut step by, so none of them halves a well-formed character. FitText runs Break at shrinking
// sizes and lets words be split only at the last one; FitTextOrCut shrinks the same way above a
// floor, then falls back to one cut line. LineStart places a line by the width stored with it.
// Nothing is kept between calls.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A step of 1 keeps callers moving forward and inside the text, even when its end cuts a
    // character short. `at` must be below s.size().
    if (n == 0 || at + n > s.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8Length(s, i);
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        if (n == 1 && c < 0x80)
            cp = c;
        else if (n > 1) {
            // The mask keeps the lead byte's payload: for n = 2 it is 0x1F, so 0xC3 0xA9 gives 3,
            // then 3 << 6 | 0x29 = 0xE9.
            cp = c & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

namespace {

// Greedy breaking at spaces; a word wider than the box is split between characters
// when `splitWords` says so, else left to spill.
std::vector<TextLine> Break(std::string_view text, float width, float size, const Measure& measure, bool splitWords) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string line;
        auto flush = [&] {
            lines.push_back({line, measure(line, size)});
            line.clear();
        };
        std::size_t i = 0;
        bool any = false;
        while (i <= paragraph.size()) {
            std::size_t j = paragraph.find(' ', i);
            if (j == std::string_view::npos) j = paragraph.size();
            std::string word(paragraph.substr(i, j - i));
            i = j + 1;
            // Empty words before the end come from leading or repeated spaces: "a  b" is laid out
            // as "a b".
            if (word.empty() && j < paragraph.size()) continue;
            const std::string joined = line.empty() ? word : line + " " + word;
            // An empty line takes its word whatever the width, so no blank line is flushed ahead
            // of a long word.
            if (line.empty() || measure(joined, size) <= width) {
                line = joined;
            } else {
                flush();
                line = word;
            }
            any = true;
            // A word that cannot fit alone is cut where it must.
            while (splitWords && measure(line, size) > width && line.size() > 1) {
                std::size_t cut = 0;
                for (std::size_t k = 0; k < line.size();) {
                    const std::size_t n = Utf8Length(line, k);
                    // The first character is kept even when it alone is too wide; otherwise the
                    // cut would stay at 0 and the outer loop would never end.
                    if (cut > 0 && measure(std::string_view(line).substr(0, k + n), size) > width) break;
                    cut = k + n;
                    k += n;
                }
                if (cut >= line.size()) break;
                const std::string rest = line.substr(cut);
                line.resize(cut);
                flush();
                line = rest;
            }
        }
        if (any || lines.empty() || end != std::string_view::npos) flush();
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextBlock FitText(std::string_view text, float boxWidth, float boxHeight, float size, const Measure& measure) {
    TextBlock block;
    const float smallest = size * kSmallest;
    for (float s = size;; s *= 0.92f) {
        // The last size is the one whose next step would pass under the floor: 100 ends near 43.4,
        // since 39.96 is below 40.
        const bool last = s * 0.92f < smallest;
        block.size = s;
        block.lines = Break(text, boxWidth, s, measure, last);
        bool wide = false;
        for (const auto& l : block.lines) wide = wide || l.width > boxWidth + 0.5f;
        block.fits = !wide && block.height() <= boxHeight + 0.5f;
        if (block.fits || last) return block;
    }
}

TextBlock FitTextOrCut(std::string_view text, float boxWidth, float boxHeight, float size, float smallest,
                       const Measure& measure) {
    // A floor this low adds nothing to the one FitText already keeps.
    if (smallest <= size * kSmallest) return FitText(text, boxWidth, boxHeight, size, measure);
    TextBlock block;
    for (float s = size; s > smallest; s *= 0.92f) {
        block.size = s;
        block.lines = Break(text, boxWidth, s, measure, false);
        bool wide = false;
        for (const auto& l : block.lines) wide = wide || l.width > boxWidth + 0.5f;
        block.fits = !wide && block.height() <= boxHeight + 0.5f;
        if (block.fits) return block;
    }
    // At the smallest size, on one line: as many whole characters as leave room for "…".
    const float s = std::min(size, smallest);
    std::string line(text.substr(0, text.find('\n')));
    block.size = s;
    block.fits = s <= boxHeight + 0.5f;
    // Equal sizes mean that no "\n" was found; a text with further lines gets the ellipsis even if
    // its first line fits.
    if (measure(line, s) <= boxWidth + 0.5f && line.size() == text.size()) {
        block.lines = {{line, measure(line, s)}};
        return block;
    }
    static constexpr std::string_view kEllipsis = "\u2026";
    std::size_t keep = 0;
    for (std::size_t k = 0; k < line.size();) {
        const std::size_t n = Utf8Length(line, k);
        std::string tried = line.substr(0, k + n);
        tried += kEllipsis;
        if (measure(tried, s) > boxWidth + 0.5f) break;
        keep = k + n;
        k += n;
    }
    // Spaces before the cut would stand between the last word and the ellipsis.
    while (keep > 0 && line[keep - 1] == ' ') --keep;
    line.resize(keep);
    line += kEllipsis;
    block.lines = {{line, measure(line, s)}};
    return block;
}

float LineStart(const TextLine& line, float boxX, float boxWidth, std::string_view alignment) {
    if (alignment == "left") return boxX;
    if (alignment == "right") return boxX + boxWidth - line.width;
    // A line wider than the box gives a negative margin and spills equally on both sides.
    return boxX + (boxWidth - line.width) * 0.5f;
}

}  // namespace platform::desktop

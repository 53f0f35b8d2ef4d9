// SPDX-License-Identifier: MIT
#include "engine/json_reader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr int kDeepest = 200;  // nesting past this is left to the full parser, which keeps its own stack

// A byte that stands for itself inside quotes: printable ASCII but the quote and the
// backslash.
bool Plain(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the well-formed UTF-8 sequence at `p` (no overlong forms, no surrogates,
// nothing past U+10FFFF: what the full parser accepts); 0 when it is not one.
int Utf8Length(const char* p, const char* end) {
    auto at = [&](int i) { return p + i < end ? static_cast<unsigned char>(p[i]) : 0; };
    auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
    const unsigned b0 = at(0);
    if (in(b0, 0xC2, 0xDF)) return in(at(1), 0x80, 0xBF) ? 2 : 0;
    unsigned low = 0x80, high = 0xBF;
    int length = 0;
    if (b0 == 0xE0) {
        low = 0xA0, length = 3;
    } else if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF)) {
        length = 3;
    } else if (b0 == 0xED) {
        high = 0x9F, length = 3;
    } else if (b0 == 0xF0) {
        low = 0x90, length = 4;
    } else if (in(b0, 0xF1, 0xF3)) {
        length = 4;
    } else if (b0 == 0xF4) {
        high = 0x8F, length = 4;
    } else {
        return 0;
    }
    if (!in(at(1), low, high)) return 0;
    for (int i = 2; i < length; ++i)
        if (!in(at(i), 0x80, 0xBF)) return 0;
    return length;
}

class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Document(nlohmann::json& out) {
        Space();
        if (!Value(out, 0)) return false;
        Space();
        return at_ == end_;
    }

private:
    bool More() const { return at_ != end_; }
    bool Next(char c) const { return at_ != end_ && *at_ == c; }

    void Space() {
        for (;;) {
            // The files are indented with spaces: eight at a time, then the rest of a run
            // in one step, from where the first other byte stands in the eight.
            constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
            while (end_ - at_ >= 8) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, at_, 8);
                const std::uint64_t other = eight ^ kEightSpaces;
                if (other == 0) {
                    at_ += 8;
                    continue;
                }
                if constexpr (std::endian::native == std::endian::little) at_ += std::countr_zero(other) / 8;
                break;
            }
            if (at_ == end_ || (*at_ != ' ' && *at_ != '\n' && *at_ != '\r' && *at_ != '\t')) return;
            ++at_;
        }
    }

    bool Value(nlohmann::json& out, int depth) {
        if (!More()) return false;
        switch (*at_) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!String(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't': return Word("true", out, true);
        case 'f': return Word("false", out, false);
        case 'n': return Word("null", out, nullptr);
        default: return Number(out);
        }
    }

    template <class T>
    bool Word(std::string_view word, nlohmann::json& out, T value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        out = value;
        return true;
    }

    bool Object(nlohmann::json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_;
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        Space();
        if (Next('}')) {
            ++at_;
            return true;
        }
        for (;;) {
            Space();
            std::string key;
            if (!Next('"') || !String(key)) return false;
            Space();
            if (!Next(':')) return false;
            ++at_;
            Space();
            // A repeated key keeps the last value read, as the full parser's tree does.
            if (!Value(members[std::move(key)], depth)) return false;
            Space();
            if (Next(',')) {
                ++at_;
            } else if (Next('}')) {
                ++at_;
                return true;
            } else {
                return false;
            }
        }
    }

    bool Array(nlohmann::json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_;
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        Space();
        if (Next(']')) {
            ++at_;
            return true;
        }
        items.reserve(4);  // most lists are a position, a turn or a colour: one allocation, not three
        for (;;) {
            Space();
            if (!Value(items.emplace_back(), depth)) return false;
            Space();
            if (Next(',')) {
                ++at_;
            } else if (Next(']')) {
                ++at_;
                return true;
            } else {
                return false;
            }
        }
    }

    // A text in quotes, the quote at at_; its plain escapes undone.
    bool String(std::string& out) {
        ++at_;
        for (;;) {
            const char* run = at_;
            while (at_ != end_ && Plain(*at_)) ++at_;
            out.append(run, at_);
            if (!More()) return false;
            const char c = *at_;
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (end_ - at_ < 2) return false;
                switch (at_[1]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;  // \u and anything else
                }
                at_ += 2;
                continue;
            }
            const int length = Utf8Length(at_, end_);  // a control character gives 0 too
            if (length == 0) return false;
            out.append(at_, static_cast<std::size_t>(length));
            at_ += length;
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: an integer without sign is unsigned,
    // with a minus a signed one, anything with a point or an exponent a double.
    bool Number(nlohmann::json& out) {
        const char* start = at_;
        const bool negative = Next('-');
        if (negative) ++at_;
        if (!More() || !Digit(*at_)) return false;
        const char* digits = at_;
        if (*at_ == '0') {
            ++at_;
        } else {
            while (More() && Digit(*at_)) ++at_;
        }
        bool integer = true;
        if (Next('.')) {
            integer = false;
            ++at_;
            if (!More() || !Digit(*at_)) return false;
            while (More() && Digit(*at_)) ++at_;
        }
        if (Next('e') || Next('E')) {
            integer = false;
            ++at_;
            if (Next('+') || Next('-')) ++at_;
            if (!More() || !Digit(*at_)) return false;
            while (More() && Digit(*at_)) ++at_;
        }
        if (integer) {
            if (at_ - digits > 18) return false;  // may not fit: the full parser decides
            std::uint64_t n = 0;
            for (const char* p = digits; p != at_; ++p) n = n * 10 + static_cast<std::uint64_t>(*p - '0');
            if (negative)
                out = -static_cast<std::int64_t>(n);
            else
                out = n;
            return true;
        }
        double value = 0;
        const auto [stop, failure] = std::from_chars(start, at_, value);
        if (failure != std::errc() || stop != at_ || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

bool ReadPlainJson(std::string_view text, nlohmann::json& out) {
    return Reader(text).Document(out);
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/json_writer.h"

#include <charconv>
#include <cmath>

namespace engine {

// Builds JSON text by appending to one string, with number formatting and string quoting as free
// functions. Keys, values and opening brackets first pass through Separate, which writes the comma
// owed by the item before; opening a container or writing a key cancels that debt. Nesting is not
// tracked, so the caller must pair each Begin with its End and write a Key before each object
// member's value.
std::string FormatFloat(float v) {
    if (!std::isfinite(v)) return "null";
    // Negative zero compares equal too, so it loses the sign to_chars would print.
    if (v == 0.0f) return "0";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    // Unsigned, so UTF-8 bytes from 0x80 up fail the control-character test and are copied
    // unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
    return out;
}

void JsonWriter::Separate() {
    if (needComma_) out_.push_back(',');
    needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_.push_back('{');
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    out_.push_back('}');
    // The closed container counts as an item of its parent, even when empty, so a following
    // sibling gets a comma.
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_.push_back('[');
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_.push_back(']');
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    out_ += Quote(key);
    out_.push_back(':');
    // The value's own Separate must not put a comma after the colon.
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}
JsonWriter& JsonWriter::Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::Int(std::int64_t v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::Float(float v) {
    Separate();
    out_ += FormatFloat(v);
    return *this;
}
JsonWriter& JsonWriter::Double(double v) {
    Separate();
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view v) {
    Separate();
    out_ += Quote(v);
    return *this;
}

}  // namespace engine

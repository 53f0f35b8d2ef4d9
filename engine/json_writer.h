// SPDX-License-Identifier: MIT
#pragma once
// A small JSON writer with a byte-for-byte stable output: keys in the order written,
// floats in their shortest round-trip form, no spaces. The state dump and the driver's
// result lines are written with it so that the same run prints the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string FormatFloat(float v);
std::string Quote(std::string_view text);

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Null();
    JsonWriter& Bool(bool v);
    JsonWriter& Int(std::int64_t v);
    JsonWriter& Float(float v);
    JsonWriter& Double(double v);
    JsonWriter& String(std::string_view v);

    const std::string& str() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};

}  // namespace engine

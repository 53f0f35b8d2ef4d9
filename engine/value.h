// SPDX-License-Identifier: MIT
#pragma once
// The one argument a request by name or a button binding may carry.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, std::int32_t, float, bool, std::string>;

enum class ValueKind { None, Int, Float, Bool, Text };

inline ValueKind KindOf(const Value& v) {
    return static_cast<ValueKind>(v.index());
}
const char* KindName(ValueKind k);

// Whether an operation that takes `taken` can run with an argument of kind `given`: one
// that takes nothing ignores what it is given, and a whole number may stand for a float.
inline bool ArgumentFits(ValueKind taken, ValueKind given) {
    return taken == ValueKind::None || taken == given || (taken == ValueKind::Float && given == ValueKind::Int);
}

}  // namespace engine

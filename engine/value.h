#pragma once
// The one argument a request by name or a button binding may carry.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, std::int32_t, float, bool, std::string>;

enum class ValueKind { None, Int, Float, Bool, Text };

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* KindName(ValueKind k);

}  // namespace engine

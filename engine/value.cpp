// SPDX-License-Identifier: MIT
#include "engine/value.h"

namespace engine {

// Turns an argument kind into a fixed lowercase word, and a value outside the enum into "?".
const char* KindName(ValueKind k) {
    switch (k) {
    case ValueKind::None: return "none";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::Bool: return "bool";
    case ValueKind::Text: return "text";
    }
    return "?";
}

}  // namespace engine

#include "engine/value.h"

#include "engine/json_writer.h"

namespace engine {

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

std::string Describe(const Value& v) {
    switch (KindOf(v)) {
        case ValueKind::None: return "";
        case ValueKind::Int: return std::to_string(std::get<std::int32_t>(v));
        case ValueKind::Float: return FormatFloat(std::get<float>(v));
        case ValueKind::Bool: return std::get<bool>(v) ? "true" : "false";
        case ValueKind::Text: return Quote(std::get<std::string>(v));
    }
    return "";
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// Generic work on described fields: copying them into a template's copy, pointing the
// copy's references at its own objects, reading them from a scene file, writing them
// into the state dump.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/json_writer.h"
#include "engine/reflect.h"

namespace engine {

class Component;
class Object;

void CopyField(const FieldInfo& field, Component& from, Component& to);
void RemapField(const FieldInfo& field, Component& c, const std::vector<std::pair<const Object*, Object*>>& map);

// How a scene file names what a field refers to.
struct RefResolver {
    std::function<Object*(const std::string& path, std::string& error)> object;
    std::function<Template(const std::string& name, std::string& error)> model;
    std::function<MaterialRef(const std::string& name, std::string& error)> material;
};

// A number of a data file as a 32-bit whole number, or as a float: false when it is not
// one, or out of the type's range (never cut down to fit).
bool ReadInt32(const nlohmann::json& value, std::int32_t& out);
bool ReadFloat(const nlohmann::json& value, float& out);

// Reads one field's value from a scene file; false with `error` set on a wrong value.
bool ReadField(const nlohmann::json& value, const FieldInfo& field, void* address, const RefResolver& refs,
               std::string& error);

// Points an object or component reference at `target` (the component of the field's
// class on it); false with `error` set when `target` has no such component.
bool PointAt(const FieldType& type, void* address, Object& target, std::string& error);

// Writes one field's value: numbers, texts and booleans as such, vectors and colours as
// arrays, references as the name of the object referred to (null when none).
void WriteField(JsonWriter& out, const FieldInfo& field, void* address);

}  // namespace engine

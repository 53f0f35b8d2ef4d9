#pragma once
// What the finish flag and the place markers read and write on a rival's driver: the
// nickname label above the car and the number of the last marker it entered. The driver
// is found on the rival's own scene object as the component that describes these fields,
// and they are reached through that description; nothing else about the rival is
// assumed. Every read and write of a rival's fields goes through here.
#include <optional>
#include <string>

#include "engine/engine.h"

namespace rival {

// The text of the rival's `NombreENRival`; nothing when the object carries no driver or
// its label is missing.
std::optional<std::string> NombreENRival(const engine::Object& auto_);
// Writes the rival's `NumeroDeLugarEnElQueVa`; false when the object carries no driver.
bool PonerNumeroDeLugarEnElQueVa(const engine::Object& auto_, std::int32_t numero);

}  // namespace rival

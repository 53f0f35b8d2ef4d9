#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Scripts/CargarYGuardar/DatosAGuardar.h"

// The save file: one record of the .NET class CargarYGuardar+DatosAGuardar in the
// MS-NRBF binary format (what .NET's BinaryFormatter writes), so profiles move
// freely between this game and the .NET build of it.

// Writes the profile byte for byte as BinaryFormatter does: RootId and class
// ObjectId 1, LibraryId 2 (assembly "Assembly-CSharp"), nickname ObjectId 3.
// The nickname must be valid UTF-8 of at most 65536 bytes to read back.
std::vector<std::uint8_t> EscribirDatos(const DatosAGuardar& datos);

struct LecturaDatos {
    std::optional<DatosAGuardar> datos;  // the profile, when the file is sound
    std::string error;                   // otherwise "byte N: what is wrong" (no file name)
};

// Reads a save file. Accepts any library name and any identifiers that are
// positive, unique and consistent; refuses everything else with a message
// naming the byte offset, the record and the member. Never reads past the end
// of `bytes` and never throws.
LecturaDatos LeerDatos(std::span<const std::uint8_t> bytes);

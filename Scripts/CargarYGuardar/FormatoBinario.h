// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Scripts/CargarYGuardar/DatosAGuardar.h"

// The save file: one record of the class CargarYGuardar+DatosAGuardar in the
// MS-NRBF binary format, the format .NET's BinaryFormatter writes.

// Writes the profile byte for byte as BinaryFormatter does: RootId and class
// ObjectId 1, LibraryId 2 (the library "CincoCarriles"), nickname ObjectId 3.
// The nickname must be valid UTF-8 to read back, of any length up to 2 GiB.
std::vector<std::uint8_t> EscribirDatos(const DatosAGuardar& datos);

struct LecturaDatos {
    std::optional<DatosAGuardar> datos;  // the profile, when the file is sound
    std::string error;                   // otherwise "byte N: what is wrong" (no file name)
};

// Reads a save file. Accepts any library name, any identifiers that are
// positive, unique and resolve, and the other record layouts the format allows
// for this record (see FormatoBinario.cpp); refuses everything else with a message
// naming the byte offset, the record and the member. Never reads past the end
// of `bytes` and never throws.
LecturaDatos LeerDatos(std::span<const std::uint8_t> bytes);

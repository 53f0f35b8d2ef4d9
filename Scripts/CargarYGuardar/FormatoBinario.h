// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/CargarYGuardar/DatosAGuardar.h"

// The save file: one record of the class CargarYGuardar+DatosAGuardar in the
// MS-NRBF binary format, the format .NET's BinaryFormatter writes.

// The largest save file the game reads back. The profile's texts are held where they
// enter it, so that no file the game writes ever passes it.
inline constexpr std::size_t kTamanoMaximoPerfil = 1u << 20;
inline constexpr std::size_t kLongitudMaximaApodo = kTamanoMaximoPerfil - 4096;

// `texto` as the profile keeps it: every sequence that is not UTF-8 replaced by U+FFFD
// (one for each maximal broken piece), then cut at a whole character to at most
// kLongitudMaximaApodo bytes. A sound text of that length stays as it is.
std::string TextoDelPerfil(std::string_view texto);

// Writes the profile byte for byte as BinaryFormatter does: RootId and class
// ObjectId 1, LibraryId 2 (the library "CincoCarriles"), nickname ObjectId 3.
// The nickname is written as TextoDelPerfil makes it, so that the file always reads back.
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

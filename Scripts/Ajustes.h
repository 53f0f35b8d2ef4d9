// SPDX-License-Identifier: MIT
#pragma once
// The player's own settings, kept apart from the profile in ajustes.json in the profile's
// folder: reduced flashing, the start lights also shown by shape, and the size of the
// interface. They live for the whole process, apply at once and are written at each change.
// A broken file is reported once in the log and the defaults are used (the file is left as
// it is until the next change writes it again).
//
//   {"destellosReducidos": false, "lucesConFormas": false, "escalaInterfaz": 100}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Ajustes {
public:
    // Blinks and red flashes become a steady outline or tint.
    static inline bool DestellosReducidos = false;
    // Each start light also carries a shape: a square on red, a triangle on yellow, a
    // check on green.
    static inline bool LucesConFormas = false;
    // The interface's size in percent of its own, from kEscalaMinima to kEscalaMaxima.
    static inline std::int32_t EscalaInterfaz = 100;
    static constexpr std::int32_t kEscalaMinima = 80;
    static constexpr std::int32_t kEscalaMaxima = 150;

    static constexpr const char* kArchivo = "/ajustes.json";
    // Far more than the file ever holds: the largest one read.
    static constexpr std::size_t kTamanoMaximo = 64u << 10;

    // Read once a process, before the first scene's interface shows.
    static void CargarSiHaceFalta();
    static inline bool cargados = false;
    // Writes them all; false when the file could not be written.
    static bool Guardar();
    // Sets the defaults again (a new process).
    static void Predeterminados();

    // Reads the text of the file: false with the first problem when it is not a table of
    // settings; a value out of its range or of the wrong kind is a problem and keeps its
    // default, the others are taken.
    static bool Leer(std::string_view texto, std::vector<std::string>& problemas);
    static std::string ComoTexto();

    // Gives the interface scale to the engine's canvases.
    static void Aplicar();
};

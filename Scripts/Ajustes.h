// SPDX-License-Identifier: MIT
#pragma once
// The player's own settings, kept apart from the profile in ajustes.json in the profile's
// folder: reduced flashing, the start lights also shown by shape, and the size of the
// interface. They live for the whole game, apply at once and are written at each change.
// A broken file is reported once in the log and the defaults are used (the file is left as
// it is until the next change writes it again).
//
//   {"destellosReducidos": false, "lucesConFormas": false, "escalaInterfaz": 100}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

class Ajustes {
public:
    // What lasts for the whole game: the settings, and whether they have been read.
    struct Juego {
        // Blinks and red flashes become a steady outline or tint.
        bool DestellosReducidos = false;
        // Each start light also carries a shape: a square on red, a triangle on yellow, a
        // check on green.
        bool LucesConFormas = false;
        // The interface's size in percent of its own, from kEscalaMinima to kEscalaMaxima.
        std::int32_t EscalaInterfaz = 100;
        bool cargados = false;
    };
    static Juego& De(engine::Engine& e);
    static constexpr std::int32_t kEscalaMinima = 80;
    static constexpr std::int32_t kEscalaMaxima = 150;

    static constexpr const char* kArchivo = "/ajustes.json";
    // Far more than the file ever holds: the largest one read.
    static constexpr std::size_t kTamanoMaximo = 64u << 10;

    // Read once a game, before the first scene's interface shows.
    static void CargarSiHaceFalta(engine::Engine& e);
    // Writes them all; false when the file could not be written.
    static bool Guardar(engine::Engine& e);

    // Reads the text of the file: false with the first problem when it is not a table of
    // settings; a value out of its range or of the wrong kind is a problem and keeps its
    // default, the others are taken.
    static bool Leer(Juego& ajustes, std::string_view texto, std::vector<std::string>& problemas);
    static std::string ComoTexto(const Juego& ajustes);

    // Gives the interface scale to the engine's canvases.
    static void Aplicar(engine::Engine& e);
};

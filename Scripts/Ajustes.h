// SPDX-License-Identifier: MIT
#pragma once
// The player's own settings, kept apart from the profile in ajustes.json in the profile's
// folder: reduced flashing, the start lights also shown by shape, the size of the
// interface, and how the window draws: the 3D picture's resolution, vertical sync and the
// cap on frames a second. They live for the whole process, apply at once and are written
// at each change. A broken file is reported once in the log and the defaults are used (the
// file is left as it is until the next change writes it again).
//
//   {"destellosReducidos": false, "lucesConFormas": false, "escalaInterfaz": 100,
//    "resolucion3D": 0, "sincronizacionVertical": true, "limiteFotogramas": 60}
//
// resolucion3D is 0 for Auto or a percent of the window; limiteFotogramas is 0 for none.
// These three are written once they differ from their defaults (the ones shown here).
#include <array>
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

    // The 3D picture's share of the window each way, in percent; 0: Auto, which picks the
    // largest that keeps the race smooth.
    static inline std::int32_t Resolucion3D = 0;
    static constexpr std::array<std::int32_t, 5> kResoluciones{0, 100, 85, 70, 50};
    // The swap waits for the display's refresh.
    static inline bool SincronizacionVertical = true;
    // Frames a second at most; 0: no cap.
    static inline std::int32_t LimiteFotogramas = 60;
    static constexpr std::array<std::int32_t, 5> kLimites{30, 60, 120, 144, 0};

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

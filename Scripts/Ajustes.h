// SPDX-License-Identifier: MIT
#pragma once
// The player's own settings, kept apart from the profile in ajustes.json in the settings
// folder (the profile's, unless the desktop keeps its settings elsewhere): reduced flashing,
// the start lights also shown by shape, the size of the interface, the language, the
// volumes, and how the window draws: the 3D picture's resolution, vertical sync and the cap
// on frames a second. They live for the whole game, apply at once and are written at each
// change. A broken file is reported once in the log and the defaults are used (the file is
// left as it is until the next change writes it again).
//
//   {"destellosReducidos": false, "lucesConFormas": false, "escalaInterfaz": 100,
//    "idioma": "automatico", "volumenGeneral": 100, "volumenEfectos": 100,
//    "volumenMusica": 100, "resolucion3D": 0, "sincronizacionVertical": true,
//    "limiteFotogramas": 60}
//
// resolucion3D is 0 for Auto or a percent of the window; limiteFotogramas is 0 for none.
// These three are written once they differ from their defaults (the ones shown here).
#include <array>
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
        // The language of every text: 0 the system's (LANGUAGE, LC_MESSAGES...), 1 Spanish,
        // the game's own, 2 English. Written in the file by its name, drawn by the painter.
        std::int32_t Idioma = 0;
        // The 3D picture's share of the window each way, in percent; 0: Auto, which picks
        // the largest that keeps the race smooth.
        std::int32_t Resolucion3D = 0;
        // The swap waits for the display's refresh.
        bool SincronizacionVertical = true;
        // Frames a second at most; 0: no cap.
        std::int32_t LimiteFotogramas = 60;
        // The volumes in percent, from 0 to 100 in steps of kPasoVolumen: of everything,
        // of the sound effects, and of the music. Muting is the profile's, and apart.
        std::int32_t VolumenGeneral = 100;
        std::int32_t VolumenEfectos = 100;
        std::int32_t VolumenMusica = 100;
        bool cargados = false;
    };
    static Juego& De(engine::Engine& e);
    static constexpr std::int32_t kEscalaMinima = 80;
    static constexpr std::int32_t kEscalaMaxima = 150;
    static constexpr std::array<std::int32_t, 5> kResoluciones{0, 100, 85, 70, 50};
    static constexpr std::array<std::int32_t, 5> kLimites{30, 60, 120, 144, 0};

    static constexpr const char* kIdiomas[] = {"automatico", "es", "en"};
    static constexpr std::int32_t kCuantosIdiomas = 3;
    static constexpr std::int32_t kPasoVolumen = 5;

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

    // Gives the interface scale and the language to the engine's interface, and the
    // volumes to its sound.
    static void Aplicar(engine::Engine& e);
};

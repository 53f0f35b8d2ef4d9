// SPDX-License-Identifier: MIT
#pragma once
// The real game headless on the real scenes, taken to a local race as a new player takes
// it from the menu: past the splash, a nickname, local play, the first car, start. On return the race scene
// has run its first frame and its countdown is under way. The seed is 1, the step fixed;
// the profile goes to `carpeta`, on the disk or in `archivos` when given.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner/driver.h"
#include "app/runner/game.h"

namespace bancos {

// A folder of this run's own for a benchmark's profile: bancos-NOMBRE-PID in the temporary folder.
inline std::filesystem::path CarpetaDePerfil(const std::string& nombre) {
    return std::filesystem::temp_directory_path() / ("bancos-" + nombre + "-" + std::to_string(::getpid()));
}

inline std::unique_ptr<engine::Engine> AbrirCarrera(const std::string& carpeta, engine::Storage* archivos,
                                                    std::string& error) {
    app::GameSetup setup;
    setup.dataFolder = carpeta;
    setup.storage = archivos;
    setup.seed = 1;
    setup.fixedStep = true;
    setup.echo = false;
    auto game = app::StartGame(setup, error);
    if (!game) return game;
    std::ostringstream out;
    std::istringstream menu(
        "frames 1\npress SaltarIntro\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\n"
        "press MostrarAuto 0\npress GMComprarAuto\npress GMIniciarJuego\nframes 1");
    app::Driver(*game, out).Run(menu);
    if (game->sceneName() != "Juego") {
        error = "the race scene did not open";
        game.reset();
    }
    return game;
}

}  // namespace bancos

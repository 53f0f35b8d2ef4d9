// SPDX-License-Identifier: MIT
// Games side by side in one process, each on a thread of its own, end in exactly the
// state each reaches alone: nothing of one game is shared with another.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Scripts/Canvas/FadeIntroScript.h"
#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/headless.h"
#include "app/runner/replay.h"
#include "engine/services.h"

namespace {

// A race from a new profile in memory, a few seconds in: the digest of where it ends.
std::string Carrera(std::uint64_t seed) {
    app::HeadlessWorld mundo;
    engine::MemoryStorage memoria;
    app::GameSetup setup;
    setup.dataFolder = "perfil";
    setup.storage = &memoria;
    setup.seed = seed;
    setup.fixedStep = true;
    setup.echo = false;
    mundo.Lend(setup);
    std::string error;
    auto game = app::StartGame(setup, error);
    if (!game) return "no game: " + error;
    std::ostream quiet(nullptr);
    app::DumpConfig dump;
    mundo.Show(dump);
    app::Driver driver(*game, quiet, dump);
    int n = 0;
    for (const char* line :
         {"frames 1", "press SaltarIntro", "press SeleccionarNombrePlayer 0", "press GuardarNombreSeleccionado",
          "press GMEstablecerOnline false", "press @Canvas/MenuPrincipal/Jugar", "press MostrarAuto 0",
          "press GMComprarAuto", "press GMIniciarJuego", "seconds 9", "press PlayerControllerMoverIzquerda",
          "seconds 3", "press PlayerControllerMoverDerecha", "seconds 3"})
        driver.RunLine(line, ++n);
    return app::DigestLine(*game, dump);
}

TEST(JuegosALaPar, TwoRacesOnTwoThreadsEndAsEachEndsAlone) {
    const std::string solaA = Carrera(11), solaB = Carrera(12);
    ASSERT_NE(solaA, solaB) << "two seeds that race alike show nothing";
    ASSERT_EQ(Carrera(11), solaA) << "a race alone is not even the same twice";
    std::string a, b;
    std::thread primera([&] { a = Carrera(11); });
    std::thread segunda([&] { b = Carrera(12); });
    primera.join();
    segunda.join();
    EXPECT_EQ(a, solaA);
    EXPECT_EQ(b, solaB);
}

}  // namespace

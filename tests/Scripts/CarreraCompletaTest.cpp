// SPDX-License-Identifier: MIT
// A whole local race with everything on the road, driven by a script as a player would
// drive it: the end panel shows the place the race gave, and that place pays.
#include "tests/support/race_fixture.h"

#include <string>

#include "Scripts/Carrera/RegistroDeCarrera.h"

namespace prueba {
namespace {

using json = nlohmann::json;

class CarreraCompleta : public RaceTest {};

// The player fires the nitro whenever the bar is full, uses every ability a box gives,
// and swerves now and then; the rivals race as they do. Whatever order the cars reach the
// flag in, the player's place is the one the end panel names and pays for.
TEST_F(CarreraCompleta, AScriptedRaceEndsOnThePlaceItEarnedAndPaysForIt) {
    for (const std::uint64_t seed : {2u, 5u}) {
        SCOPED_TRACE(seed);
        StartRace(seed);
        const std::int32_t monedas = GameManager::De(E()).Monedas;
        int paso = 0;
        while (!Canvas().PanelFinDeCarrera->activeSelf() && paso < 60 * 140) {
            std::string linea;  // once a second, one thing a player does
            if (paso % 60 == 0) {
                if (Canvas().HabilidadDisponible != 0)
                    linea = "press UsarHabilidad";
                else if (paso % 480 == 0)
                    linea =
                        paso % 960 == 0 ? "press PlayerControllerMoverIzquerda" : "press PlayerControllerMoverDerecha";
                else
                    linea = "press RivalesManagerNitroParaPlayer";
            }
            Run(linea + "\nframes 1");  // a frame a step
            ++paso;
        }
        ASSERT_TRUE(Canvas().PanelFinDeCarrera->activeSelf()) << "the race never reached its end panel";
        const RegistroDeCarrera& registro = *RegistroActual(E());
        // The first five are written down, in the order they arrived; a player further back
        // is sixth or later.
        for (std::size_t i = 0; i < registro.llegadas.size(); ++i)
            EXPECT_EQ(registro.llegadas[i].lugar, static_cast<std::int32_t>(i) + 1) << registro.llegadas[i].nombre;
        const int lugar = registro.LugarDe("Player") ? registro.LugarDe("Player") : 6;
        ASSERT_TRUE(registro.LugarDe("Player") || registro.llegadas.size() == 5);
        EXPECT_EQ(Text(Canvas().TituloFinDeCarreraText),
                  "Terminaste la carrera en " + std::to_string(lugar) + " Lugar");
        const int experiencia = lugar == 1 ? 600 : lugar == 2 ? 500 : 400;
        const int premio = lugar == 1 ? 1000 : lugar == 2 ? 700 : 500;
        EXPECT_EQ(Text(Canvas().DescripcionDePuntosMonedasGanadasText),
                  "Ganaste " + std::to_string(experiencia) + " de experiencia y " + std::to_string(premio) +
                      " de dinero");
        // Coins from the flag, and 100 for each money ability used on the way; the record
        // keeps what was paid.
        EXPECT_EQ(GameManager::De(E()).Monedas, monedas + premio + 100 * registro.usadas[habilidades::Dinero]);
        EXPECT_EQ(registro.monedas, GameManager::De(E()).Monedas - monedas);
        EXPECT_EQ(registro.experiencia, experiencia);
        // The dump shows the same tally.
        const json carrera = Dump()["carrera"];
        ASSERT_EQ(carrera["llegadas"].size(), registro.llegadas.size());
        if (registro.LugarDe("Player")) {
            EXPECT_EQ(carrera["llegadas"][static_cast<std::size_t>(lugar - 1)]["nombre"], "Player");
        }
        EXPECT_EQ(carrera["recogidas"].size(), registro.recogidas.size());
        EXPECT_EQ(carrera["monedas"], registro.monedas);
        EXPECT_EQ(carrera["usadas"]["Dinero"], registro.usadas[habilidades::Dinero]);
    }
}

}  // namespace
}  // namespace prueba

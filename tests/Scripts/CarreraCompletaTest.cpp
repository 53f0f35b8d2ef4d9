// SPDX-License-Identifier: MIT
// A whole local race with everything on the road, driven by a script as a player would
// drive it: the end panel shows the place the race gave, and that place pays.
#include "tests/support/race_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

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
        std::vector<std::string> llegadas;  // "El Ganador Numero N Es: NAME", in order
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
            for (const auto& l : E().log().Take())
                if (l.text.rfind("El Ganador Numero ", 0) == 0) llegadas.push_back(l.text);
            ++paso;
        }
        ASSERT_TRUE(Canvas().PanelFinDeCarrera->activeSelf()) << "the race never reached its end panel";
        const auto player = std::find_if(llegadas.begin(), llegadas.end(), [](const std::string& l) {
            return l.size() > 8 && l.compare(l.size() - 8, 8, ": Player") == 0;
        });
        // The first five are written down; a player further back is sixth or later.
        const int lugar = player != llegadas.end() ? static_cast<int>(player - llegadas.begin()) + 1 : 6;
        ASSERT_TRUE(player != llegadas.end() || llegadas.size() == 5);
        EXPECT_EQ(Text(Canvas().TituloFinDeCarreraText),
                  "Terminaste la carrera en " + std::to_string(lugar) + " Lugar");
        const int experiencia = lugar == 1 ? 600 : lugar == 2 ? 500 : 400;
        const int premio = lugar == 1 ? 1000 : lugar == 2 ? 700 : 500;
        EXPECT_EQ(Text(Canvas().DescripcionDePuntosMonedasGanadasText),
                  "Ganaste " + std::to_string(experiencia) + " de experiencia y " + std::to_string(premio) +
                      " de dinero");
        // Coins from the flag, and 100 for each money ability used on the way.
        EXPECT_GE(GameManager::De(E()).Monedas, monedas + premio);
        EXPECT_EQ((GameManager::De(E()).Monedas - monedas - premio) % 100, 0);
    }
}

}  // namespace
}  // namespace prueba

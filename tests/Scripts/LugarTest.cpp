// SPDX-License-Identifier: MIT
// The player's place in the HUD, live as the cars move.
#include "tests/support/race_fixture.h"

#include <algorithm>
#include <vector>

#include "Scripts/Posiciones/LugarEnCarrera.h"
#include "Scripts/Rivales/RivalesManager.h"

namespace prueba {
namespace {

class Lugar : public RaceTest {
protected:
    LugarEnCarrera& Insignia() { return *Named("Canvas/PanelHUD/InsigniaLugar").GetComponent<LugarEnCarrera>(); }
    std::vector<engine::Object*> Rivales() {
        std::vector<engine::Object*> out;
        for (const auto& r : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (r) out.push_back(r.get());
        return out;
    }
    static float Frente(const engine::Object& coche) {
        return coche.GetComponent<engine::BoxCollider>()->WorldBox().max.z;
    }
    // The place the cars' fronts give the player, counted here on its own.
    int PorElCamino() {
        const float mio = Frente(Named("Player"));
        int delante = 0;
        for (engine::Object* r : Rivales()) delante += Frente(*r) > mio;
        return delante + 1;
    }
    void Frames(int n) { Run("frames " + std::to_string(n)); }
};

// The rivals start the pass just ahead; the player's nitro glides them back past the
// player's car. Frame by frame the badge reads the order the cars stand in, and the
// badge swells as the place changes.
TEST_F(Lugar, TheBadgeFollowsTheCarsOrderAsThePlayerPassesTheField) {
    StartRace(3);
    ClearRoad();
    const float z = Named("Player").position().z;
    float delante = 1.2f;
    for (engine::Object* r : Rivales()) {
        r->SetPosition({r->position().x, r->position().y, z + delante});
        delante += 0.3f;
    }
    Frames(1);
    EXPECT_EQ(Insignia().Lugar, 5);
    EXPECT_EQ(Insignia().Total, 5);
    EXPECT_EQ(Text(Insignia().LugarText), "5.º");
    EXPECT_EQ(Text(Insignia().DeText), "de 5");

    Canvas().RivalesManagerNitroParaPlayerDesdeHabilidad();
    std::vector<int> vistos{5};
    bool crecio = false;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        ASSERT_EQ(Insignia().Lugar, PorElCamino()) << "frame " << f;
        if (Insignia().Lugar != vistos.back()) {
            vistos.push_back(Insignia().Lugar);
            crecio = crecio || Insignia().Animacion->Value("scale", 1) > 1.05f;
        }
    }
    EXPECT_EQ(vistos, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(Text(Insignia().LugarText), "1.º");
    EXPECT_TRUE(crecio) << "the badge never swelled at a new place";
}

// A whole race driven as a player would: as the player's car meets the flag the badge
// holds the place the flag gives, whatever order the field came home in.
TEST_F(Lugar, AtTheFlagTheBadgeShowsThePlaceTheEndPanelGives) {
    for (const std::uint64_t seed : {4u, 9u}) {
        SCOPED_TRACE(seed);
        StartRace(seed);
        int paso = 0, antes = 0;
        while (!Canvas().PanelFinDeCarrera->activeSelf() && paso < 60 * 140) {
            antes = Insignia().Lugar;
            Run(std::string(paso % 300 == 0 ? "press RivalesManagerNitroParaPlayer\n" : "") + "frames 1");
            ++paso;
        }
        ASSERT_TRUE(Canvas().PanelFinDeCarrera->activeSelf());
        EXPECT_EQ(Text(Canvas().TituloFinDeCarreraText),
                  "Terminaste la carrera en " + std::to_string(Insignia().Lugar) + " Lugar");
        // The frame before, the road's order already gave that place.
        EXPECT_EQ(antes, Insignia().Lugar);
    }
}

}  // namespace
}  // namespace prueba

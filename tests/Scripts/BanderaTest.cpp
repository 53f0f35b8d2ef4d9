// SPDX-License-Identifier: MIT
// The end of a race on the real race scene: the progress counter, the flag after the race
// time, the ranking of the cars that reach it, and what the player's place pays.
#include "tests/support/game_fixture.h"

#include "Scripts/Bandera/BanderaManager.h"
#include "Scripts/Bandera/BanderaScript.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace prueba {

namespace {

using json = nlohmann::json;

class FinDeCarrera : public GameTest {
protected:
    // A new player, named, on the first car, one frame into a local race.
    void ALaCarrera(std::uint64_t seed = 1) {
        Launch(seed);
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
            "press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\n"
            "press GMComprarAuto\npress GMIniciarJuego\nframes 2\nseconds 8");
        ASSERT_TRUE(CanvasScript::De(E()).canvasScript->PanelControles->activeSelf());
        // The race's own rivals leave the road: these tests bring the cars that reach the
        // flag themselves.
        for (const auto& rival : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (rival) rival->SetActive(false);
    }
    // Runs the race to just before the flag comes out, so that only the cars put on the
    // road from here on meet it, where the test put them.
    void HastaLaBandera() { Run("seconds " + std::to_string(DuracionCarrera() - 0.5f)); }
    // A real rival of the race's own make, `z` ahead of the player, under the test's name
    // and with a nickname of its own on its label.
    engine::Object* Rival(const std::string& nombre, float z) {
        engine::Object* o = E().Spawn(RivalesManager::De(E()).rivalesManager->Rival[0]);
        o->SetName(nombre);
        o->SetPosition({0, 0, z});
        o->GetComponent<RivalesScript>()->DefinirNombre("Apodo de " + nombre);
        return o;
    }
    // Something else on the cars' layer that meets the flag: a collider and no driver.
    engine::Object* Carreta(float z) {
        engine::Object* o = E().CreateObject("Carreta");
        o->SetLayer(Autos());
        o->SetTag("Rival");
        o->SetPosition({0, 0, z});
        o->AddComponent<engine::BoxCollider>()->size = {1.6f, 1.0f, 3.4f};
        return o;
    }
    int Autos() { return E().project().LayerFromName("Autos"); }
    BanderaScript& Bandera() { return *E().Find("Bandera")->GetComponent<BanderaScript>(); }
    float DuracionCarrera() { return E().Find("BanderaManager")->GetComponent<BanderaManager>()->DuracionCarrera; }
    std::string Texto(const json& canvas, const char* label) { return canvas[label]["text"]; }
    std::vector<std::string> Lines(const json& dump, const std::string& start) {
        std::vector<std::string> out;
        for (const auto& l : dump["log"])
            if (l["text"].get<std::string>().rfind(start, 0) == 0) out.push_back(l["text"]);
        return out;
    }
};

TEST_F(FinDeCarrera, TheProgressCounterCountsGameSecondsToOneHundredAndHoldsInAPause) {
    ALaCarrera();
    EXPECT_EQ(Texto(Dump()["canvas"], "ContadorMetrosMetaText"), "Meta\n0/100");
    Run("seconds 30");
    EXPECT_EQ(Texto(Dump()["canvas"], "ContadorMetrosMetaText"), "Meta\n30/100");
    Run("press ActivarPanelPausa\nseconds 20");
    EXPECT_EQ(Texto(Dump()["canvas"], "ContadorMetrosMetaText"), "Meta\n30/100");
    Run("press ContinaurJuego\nseconds 40");
    EXPECT_EQ(Texto(Dump()["canvas"], "ContadorMetrosMetaText"), "Meta\n70/100");
    Run("seconds 30");
    EXPECT_EQ(Texto(Dump()["canvas"], "ContadorMetrosMetaText"), "Meta\n100/100");
    Run("seconds 30");
    EXPECT_EQ(Texto(Dump()["canvas"], "ContadorMetrosMetaText"), "Meta\n100/100");
}

TEST_F(FinDeCarrera, TheFlagComesOutAtTheRaceTimeAndReachesThePlayerAsTheCounterEnds) {
    ALaCarrera();
    const float duracion = DuracionCarrera();
    ASSERT_GT(duracion, 80.0f);
    // The pause holds the race clock as well.
    Run("seconds 10\npress ActivarPanelPausa\nseconds 30\npress ContinaurJuego");
    Run("seconds " + std::to_string(duracion - 10 - 0.1f));
    EXPECT_FALSE(E().Find("Bandera")->activeSelf());
    EXPECT_EQ(E().Find("Bandera")->parent(), nullptr);  // off its manager, on the road's own
    Run("seconds 0.2");
    ASSERT_TRUE(E().Find("Bandera")->activeSelf());
    const float z = E().Find("Bandera")->position().z;
    EXPECT_GT(z, 20.0f);  // it comes into view ahead of the cars
    Run("seconds 1");
    EXPECT_NEAR(E().Find("Bandera")->position().z, z - Bandera().speed, 0.5f);
    int frames = 0;
    while (!CanvasScript::De(E()).canvasScript->PanelFinDeCarrera->activeSelf() && frames < 60 * 20) {
        Run("frames 1");
        ++frames;
    }
    const json d = Dump();
    EXPECT_TRUE(d["canvas"]["PanelFinDeCarrera"]["active"]);
    EXPECT_EQ(Texto(d["canvas"], "ContadorMetrosMetaText"), "Meta\n100/100");
    EXPECT_EQ(d["objects"]["Player"]["layer"], 0);
    EXPECT_FALSE(d["canvas"]["PanelControles"]["active"]);
    EXPECT_THAT(d["sounds"].get<std::vector<std::string>>(), ::testing::Contains("SonidoBandera"));
}

// Rivals ahead reach the flag first; the player's place decides the reward.
TEST_F(FinDeCarrera, ThePlayersPlacePaysItsExperienceAndCoinsOnce) {
    struct Case {
        int rivalesDelante;
        int lugar;
        int experiencia, monedas;
    };
    for (const Case c : {Case{0, 1, 600, 1000}, Case{1, 2, 500, 700}, Case{2, 3, 400, 500}, Case{5, 6, 400, 500},
                         Case{6, 7, 400, 500}}) {
        SCOPED_TRACE(c.rivalesDelante);
        profile_ = folder_ / ("perfil" + std::to_string(c.lugar));  // a new player each time
        ALaCarrera();
        HastaLaBandera();
        // Ten units apart: a nitro from a box (four units) leaves their order as it is.
        std::vector<engine::Object*> rivales;
        for (int i = 0; i < c.rivalesDelante; ++i)
            rivales.push_back(Rival("Rival" + std::to_string(i + 1), 85.0f - 10.0f * static_cast<float>(i)));
        Dump();  // forget the log so far
        Run("seconds 8");
        const json d = Dump();
        const json& canvas = d["canvas"];
        EXPECT_TRUE(canvas["PanelFinDeCarrera"]["active"]);
        EXPECT_EQ(Texto(canvas, "TituloFinDeCarreraText"),
                  "Terminaste la carrera en " + std::to_string(c.lugar) + " Lugar");
        EXPECT_EQ(Texto(canvas, "DescripcionDePuntosMonedasGanadasText"),
                  "Ganaste " + std::to_string(c.experiencia) + " de experiencia y " + std::to_string(c.monedas) +
                      " de dinero");
        EXPECT_EQ(d["profile"]["Monedas"], c.monedas);
        EXPECT_EQ(d["profile"]["ExperienciaPlayer"], GameManager::kExperienciaPorNivel - c.experiencia);
        EXPECT_EQ(Texto(canvas, "TextoGanadorDeCarreraText"),
                  c.rivalesDelante ? "Apodo de Rival1" : d["canvas"]["ApodoPlayer1Text"]["text"]);
        // A rival's win stops the obstacles and the boxes; the player's does not.
        EXPECT_EQ(d["objects"]["SpawnObstaculos"]["active"], c.rivalesDelante == 0);
        EXPECT_EQ(d["objects"]["SpawnCajas"]["active"], c.rivalesDelante == 0);
        // The first five get a line each; the rivals among them end their race, off the
        // cars' layer and with their hurt box off, and a later one races on.
        std::vector<std::string> esperadas;
        for (int lugar = 1; lugar <= std::min(c.lugar, 5); ++lugar)
            esperadas.push_back("El Ganador Numero " + std::to_string(lugar) +
                                " Es: " + (lugar == c.lugar ? "Player" : "Rival" + std::to_string(lugar)));
        EXPECT_EQ(Lines(d, "El Ganador Numero "), esperadas);
        for (std::size_t i = 0; i < rivales.size(); ++i) {
            const bool termino = i < 5;
            EXPECT_EQ(rivales[i]->layer(), termino ? 0 : Autos()) << i;
            EXPECT_EQ(rivales[i]->GetComponent<RivalesScript>()->HurtBox->activeSelf(), !termino) << i;
        }
        EXPECT_EQ(Bandera().ContadorDeganadores, c.rivalesDelante + 1);
        // Saved at once: a new launch reads the reward back.
        Launch();
        EXPECT_EQ(GameManager::De(E()).Monedas, c.monedas);
        EXPECT_EQ(GameManager::De(E()).ExperienciaPlayer, GameManager::kExperienciaPorNivel - c.experiencia);
    }
}

TEST_F(FinDeCarrera, APlayerWithTwoCollidersIsRankedAndPaidOnce) {
    ALaCarrera();
    // A second box like the first: both meet the flag in the same frame.
    engine::Object* player = E().Find("Player");
    player->AddComponent<engine::BoxCollider>()->size = player->GetComponent<engine::BoxCollider>()->size;
    HastaLaBandera();
    Rival("Rival1", 20.0f);
    Dump();
    Run("seconds 8");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["Monedas"], 700);
    EXPECT_EQ(d["profile"]["ExperienciaPlayer"], GameManager::kExperienciaPorNivel - 500);
    EXPECT_EQ(Lines(d, "El Ganador Numero "),
              (std::vector<std::string>{"El Ganador Numero 1 Es: Rival1", "El Ganador Numero 2 Es: Player"}));
    EXPECT_EQ(Bandera().ContadorDeganadores, 2);
    EXPECT_EQ(std::count(d["sounds"].begin(), d["sounds"].end(), "SonidoBandera"), 1);
}

TEST_F(FinDeCarrera, AFirstArrivalWithoutADriverIsLoggedAndNamedByItsObject) {
    ALaCarrera();
    HastaLaBandera();
    Carreta(20.0f);
    Dump();
    Run("seconds 8");
    const json d = Dump();
    EXPECT_EQ(Texto(d["canvas"], "TextoGanadorDeCarreraText"), "Carreta");
    EXPECT_EQ(Texto(d["canvas"], "TituloFinDeCarreraText"), "Terminaste la carrera en 2 Lugar");
    EXPECT_EQ(d["profile"]["Monedas"], 700);
    EXPECT_THAT(Lines(d, "BanderaScript"), ::testing::ElementsAre(::testing::HasSubstr("'Carreta'")));
}

}  // namespace
}  // namespace prueba

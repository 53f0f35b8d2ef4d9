// SPDX-License-Identifier: MIT
// From the menu to the race and back, as a player goes.
#include "tests/support/game_fixture.h"

#include "Scripts/Player/PlayerController.h"
#include "engine/audio.h"
#include "engine/render.h"

namespace prueba {
namespace {

using json = nlohmann::json;
using ::testing::ElementsAre;

class Carrera : public GameTest {
protected:
    // A launch past the nickname panel, in the menu.
    void LaunchNamed(std::uint64_t seed = 1) {
        Launch(seed);
        Run(std::string(kPasadaLaIntro) + "press SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado");
    }
    std::string Press(const std::string& what) { return Run("press " + what).at(0)["result"]; }
    // Every dump hands over the sounds played since the one before; keep them all.
    json Dump() {
        json d = GameTest::Dump();
        for (const auto& s : d["sounds"]) heard.push_back(s);
        return d;
    }
    json Canvas() { return Dump()["canvas"]; }
    std::vector<std::string> heard;
    // Buys the car on display and starts the race on it.
    void ToTheRace(int car = 0, bool online = false) {
        EXPECT_EQ(Press(online ? "GMEstablecerOnline true" : "GMEstablecerOnline false"), "pressed");
        if (online) Run("press @Canvas/PanelDebesEstarConectado/TarjetaConexion/Entendido");  // no connection yet
        EXPECT_EQ(Press("@Canvas/MenuPrincipal/Jugar"), "pressed");
        EXPECT_EQ(Press("MostrarAuto " + std::to_string(car)), "pressed");
        Run("press GMComprarAuto");  // hidden once the car is owned
        EXPECT_EQ(Press("GMIniciarJuego"), "pressed");
        Run("frames 1");  // the race scene loads at the end of this frame
        ASSERT_EQ(E().sceneName(), "Juego");
        Run("frames 1");  // and this is its first frame
    }
    // How far the road's lines have run, in metres.
    float Road() { return Dump()["objects"]["Carretera"]["fields"]["RoadScroll"]["distance"]; }
    std::vector<std::string> Sounds() {
        Dump();
        return std::exchange(heard, {});
    }
};

TEST_F(Carrera, ANewProfileBuysItsFirstCarForNothingAndThePriceRises) {
    LaunchNamed();
    ASSERT_EQ(Press("@Canvas/MenuPrincipal/Jugar"), "pressed");
    ASSERT_EQ(Press("MostrarAuto 5"), "pressed");
    json c = Canvas();
    EXPECT_TRUE(c["CuadroAutoParaComprar"]["active"]);
    EXPECT_FALSE(c["BotonIniciarJuego"]["active"]);
    Sounds();  // forget the sounds so far
    ASSERT_EQ(Press("GMComprarAuto"), "pressed");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["Monedas"], 0);
    EXPECT_EQ(d["profile"]["ValorAuto"], 750);
    EXPECT_EQ(d["profile"]["Auto5Desbloqueado"], true);
    EXPECT_EQ(d["canvas"]["ValorAutos"]["text"], "Valor: 750");
    EXPECT_TRUE(d["canvas"]["PalomaComprado"][5]["active"]);
    EXPECT_TRUE(d["canvas"]["AutoComprado"]["active"]);
    EXPECT_TRUE(d["canvas"]["BotonIniciarJuego"]["active"]);
    EXPECT_FALSE(d["canvas"]["CuadroAutoParaComprar"]["active"]);
    EXPECT_THAT(d["sounds"].get<std::vector<std::string>>(), ::testing::Contains("SonidoComprar"));
    // With 749 coins and a price of 750, the purchase fails with the error sound.
    Run("call GameManager SumarMonedas 749\npress MostrarAuto 6\npress GMComprarAuto");
    const json after = Dump();
    EXPECT_EQ(after["profile"]["Monedas"], 749);
    EXPECT_EQ(after["profile"]["Auto6Desbloqueado"], false);
    EXPECT_THAT(after["sounds"].get<std::vector<std::string>>(), ::testing::Contains("SonidoError"));
}

TEST_F(Carrera, TheLocalCountdownStartsTheRaceEightSecondsIn) {
    LaunchNamed();
    ToTheRace(0);
    // The first frame of the race scene has run: the countdown shows 7 with its beep.
    json c = Canvas();
    EXPECT_EQ(c["ContadorInicioCarrera"]["text"], "7");
    EXPECT_TRUE(c["PanelCarreraComienza"]["active"]);
    EXPECT_FALSE(c["PanelIniciandoSesion"]["active"]);
    EXPECT_FALSE(c["PanelControles"]["active"]);
    std::vector<std::string> digits{c["ContadorInicioCarrera"]["text"]};
    std::vector<std::vector<float>> lights;
    for (int s = 1; s <= 7; ++s) {
        Run("frames 60");
        c = Canvas();
        digits.push_back(c["ContadorInicioCarrera"]["text"]);
        if (s >= 5) {
            EXPECT_EQ(c["Bola1"]["color"], c["Bola2"]["color"]);
            lights.push_back(c["Bola1"]["color"].get<std::vector<float>>());
        }
    }
    EXPECT_THAT(digits, ElementsAre("7", "6", "5", "4", "3", "2", "1", "0"));
    const float r = 254.0f / 255.0f;
    EXPECT_EQ(lights,
              (std::vector<std::vector<float>>{{r, 0, 0, 1}, {r, 1, 0, 1}, {0, 1, 0, 1}}));  // red, yellow, green
    Run("frames 59");
    EXPECT_FALSE(Canvas()["PanelControles"]["active"]);  // 479 frames: not yet
    Run("frames 1");
    c = Canvas();
    EXPECT_TRUE(c["PanelControles"]["active"]);  // 8 s after the scene started
    EXPECT_TRUE(c["PanelHUD"]["active"]);
    EXPECT_TRUE(c["BotonPausa"]["active"]);
    EXPECT_FALSE(c["PanelCarreraComienza"]["active"]);
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SonidoContador"), 8);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "SonidoNitro");
}

TEST_F(Carrera, TheOnlineStagingRunsItsTextsThenTheCountdown) {
    LaunchNamed(7);
    ToTheRace(0, true);
    EXPECT_TRUE(Canvas()["PanelIniciandoSesion"]["active"]);
    std::vector<std::string> texts;
    int frames = 0;
    bool started = false;
    CanvasScript* canvas = CanvasScript::De(E()).canvasScript.get();
    ASSERT_NE(canvas, nullptr);
    while (frames < 60 * 40 && !started) {
        Run("frames 1");
        ++frames;
        // Read straight from the widgets: a dump a frame would be slow.
        const std::string t = canvas->TextoConexion->text;
        if (texts.empty() || texts.back() != t) texts.push_back(t);
        started = canvas->PanelControles->activeInHierarchy();
    }
    EXPECT_THAT(texts, ElementsAre("Buscando Sesion", "Sesion Encontrada, Esperando mas Jugadores", "Conectado"));
    EXPECT_TRUE(started);
    // 13.5 s to 28.7 s from the scene's start to the race.
    EXPECT_GE(frames, 13.5 * 60 - 2);
    EXPECT_LE(frames, 28.7 * 60 + 2);
}

TEST_F(Carrera, ThePlayersCarTakesItsLaneAndItsBody) {
    LaunchNamed();
    ToTheRace(0);
    engine::Object* player = E().Find("Player");
    ASSERT_NE(player, nullptr);
    PlayerController* p = PlayerController::De(E()).playerController.get();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(player->position().x, PlayerController::kCarriles[static_cast<std::size_t>(p->carril())]);
    ASSERT_TRUE(p->AutoInstanciado);
    EXPECT_EQ(p->AutoInstanciado->parent(), player);
    EXPECT_EQ(p->AutoInstanciado->GetComponent<engine::MeshRenderer>()->shape, "car:0");
}

TEST_F(Carrera, LocalPauseStopsTimeAndTheResumePutsTheCarBack) {
    LaunchNamed();
    ToTheRace(0);
    Run("frames 480");
    ASSERT_EQ(Press("ActivarPanelPausa"), "pressed");
    json d = Dump();
    EXPECT_EQ(d["timeScale"], 0);
    EXPECT_TRUE(d["canvas"]["PanelPausa"]["active"]);
    EXPECT_TRUE(d["canvas"]["FondoPausaOffline"]["active"]);
    const double t = d["time"];
    Run("frames 300");
    EXPECT_EQ(Dump()["time"], t);
    EXPECT_EQ(Press("PlayerControllerMoverDerecha"), "covered");  // the pause panel lies over the controls
    ASSERT_EQ(Press("ContinaurJuego"), "pressed");
    d = Dump();
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_FALSE(d["canvas"]["PanelPausa"]["active"]);
    EXPECT_FALSE(d["canvas"]["FondoPausaOffline"]["active"]);
    EXPECT_EQ(d["objects"]["Player"]["position"][2], 0);
}

TEST_F(Carrera, TheRoadRunsFromTheStartAndALocalPauseHoldsItAndTheButtonsBreath) {
    LaunchNamed();
    ToTheRace(0);
    Run("frames 479");
    EXPECT_EQ(Road(), 0);  // the countdown: the cars stand on the grid
    Run("frames 1");
    ASSERT_TRUE(Canvas()["PanelControles"]["active"]);
    Run("frames 30");
    const float started = Road();
    Run("frames 60");
    EXPECT_NEAR(Road() - started, 22, 1e-2);  // 22 metres a second

    // Held while an ability waits to be used (as a box pickup leaves it).
    CanvasScript::De(E()).canvasScript->BotonHabilidad->SetBool("Disponible", true);
    const float glow = Canvas()["BotonHabilidad"]["values"]["glow"];
    Run("frames 10");
    json button = Canvas()["BotonHabilidad"];
    EXPECT_GT(button["values"]["glow"].get<float>(), glow);
    EXPECT_GT(button["values"]["scale"].get<float>(), 1);
    EXPECT_EQ(Canvas()["BotonNitro"]["values"]["glow"], 0);

    ASSERT_EQ(Press("ActivarPanelPausa"), "pressed");
    const float road = Road();
    button = Canvas()["BotonHabilidad"];
    Run("frames 120");
    EXPECT_EQ(Road(), road);
    EXPECT_EQ(Canvas()["BotonHabilidad"]["values"], button["values"]);
    ASSERT_EQ(Press("ContinaurJuego"), "pressed");
    Run("frames 10");
    EXPECT_GT(Road(), road);
    EXPECT_NE(Canvas()["BotonHabilidad"]["values"], button["values"]);
}

TEST_F(Carrera, OnlinePauseLeavesTimeRunning) {
    LaunchNamed(3);
    ToTheRace(0, true);
    Run("seconds 30");
    ASSERT_TRUE(Canvas()["PanelControles"]["active"]);
    ASSERT_EQ(Press("ActivarPanelPausa"), "pressed");
    json d = Dump();
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_TRUE(d["canvas"]["PanelPausa"]["active"]);
    EXPECT_FALSE(d["canvas"]["FondoPausaOffline"]["active"]);
    const double t = d["time"];
    const float road = Road();
    Run("frames 60");
    EXPECT_GT(Dump()["time"].get<double>(), t + 0.9);
    EXPECT_NEAR(Road() - road, 22, 1e-2);  // the race goes on behind the panel
    ASSERT_EQ(Press("ContinaurJuego"), "pressed");
    EXPECT_FALSE(Canvas()["PanelPausa"]["active"]);
}

TEST_F(Carrera, LanePressesMoveTheCarAsAPlayerExpects) {
    LaunchNamed();
    ToTheRace(0);
    Run("frames 480");
    PlayerController* p = PlayerController::De(E()).playerController.get();
    const int start = p->carril();
    Sounds();
    ASSERT_EQ(Press("PlayerControllerMoverDerecha"), "pressed");
    ASSERT_EQ(Press("PlayerControllerMoverDerecha"), "pressed");
    EXPECT_EQ(p->carril(), std::min(start + 2, 4));
    Run("frames 60");
    EXPECT_FLOAT_EQ(E().Find("Player")->position().x,
                    PlayerController::kCarriles[static_cast<std::size_t>(p->carril())]);
    for (int i = 0; i < 6; ++i) Run("press PlayerControllerMoverIzquerda\nframes 30");
    EXPECT_EQ(p->carril(), 0);
    EXPECT_FLOAT_EQ(E().Find("Player")->position().x, -3.6f);
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SonidoMoverse"), 8);  // every press, even at the edge
}

TEST_F(Carrera, MuteInTheMenuCarriesIntoTheRace) {
    LaunchNamed();
    ASSERT_EQ(Press("GMSilenciarJuego"), "pressed");
    EXPECT_TRUE(E().audio().paused());
    EXPECT_EQ(Canvas()["ActivarDesactivarSonidoTextMenuPrincipal"]["text"], "Activar Sonido");
    ToTheRace(0);
    EXPECT_TRUE(E().audio().paused());
    EXPECT_EQ(Dump()["profile"]["Silenciar"], true);
    Run("frames 480\npress ActivarPanelPausa");
    EXPECT_EQ(Canvas()["ActivarDesactivarSonidoText"]["text"], "Desactivar Sonido");  // the scene's own caption
    ASSERT_EQ(Press("GMSilenciarJuego"), "pressed");
    EXPECT_FALSE(E().audio().paused());
    EXPECT_EQ(Canvas()["ActivarDesactivarSonidoText"]["text"], "Desactivar Sonido");
}

TEST_F(Carrera, QualityInTheRaceChangesThePresetAndIsSaved) {
    LaunchNamed();
    ToTheRace(0);
    Run("frames 480\npress ActivarPanelPausa\npress GMCambiarLosGraficos 0");
    EXPECT_EQ(E().qualityLevel(), 0);
    EXPECT_EQ(Dump()["profile"]["CalidadGrafica"], 0);
}

TEST_F(Carrera, BackToTheMenuRunsAtNormalSpeed) {
    LaunchNamed();
    ToTheRace(0);
    Run("frames 480\npress ActivarPanelPausa");
    ASSERT_EQ(Dump()["timeScale"], 0);
    ASSERT_EQ(Press("GMVolverAlMenu"), "pressed");
    Run("frames 2");
    const json d = Dump();
    EXPECT_EQ(d["scene"], "Menu");
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_EQ(d["profile"]["NombrePlayer"], d["canvas"]["ApodoPlayer1Text"]["text"]);
}

TEST_F(Carrera, InterfaceSoundsOverlapAndRemoveThemselves) {
    LaunchNamed();
    // Copies of the button sound alive in the scene (each lasts 0.6 s).
    auto copies = [&] {
        const json o = Dump()["objects"];
        if (!o.contains("SonidoBoton")) return 0;
        return o["SonidoBoton"].is_array() ? static_cast<int>(o["SonidoBoton"].size()) : 1;
    };
    Run("seconds 1");  // the clicks of the nickname panel die away
    ASSERT_EQ(copies(), 0);
    Sounds();
    Run("call SoundManagerUI InstanciarSonidoBoton\nframes 18\ncall SoundManagerUI InstanciarSonidoBoton");
    EXPECT_EQ(copies(), 2);  // the second plays over the first
    Run("frames 24");
    EXPECT_EQ(copies(), 1);  // the first is over and gone, the second still plays
    Run("frames 18");
    EXPECT_EQ(copies(), 0);  // and it goes too
    EXPECT_THAT(Sounds(), ElementsAre("SonidoBoton", "SonidoBoton"));
}

}  // namespace
}  // namespace prueba

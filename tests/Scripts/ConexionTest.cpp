// SPDX-License-Identifier: MIT
// The connection, as a player meets it: the menu's check behind the online choice, and
// the monitor of an online race, over the scripted network of a run without a window.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include <functional>

#include "Scripts/Registro.h"
#include "Scripts/VerificarConexionInternet/Direcciones.h"
#include "Scripts/VerificarConexionInternet/VerificarConexionInternetScript.h"

namespace prueba {
namespace {

using json = nlohmann::json;
using Request = platform::ScriptedNetwork::Request;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Seconds of game time per frame. The tests count frames and multiply by this, so their timings
// don't depend on how fast the machine runs.
constexpr double kPaso = engine::Engine::kFixedStep;

class Conexion : public GameTest {
protected:
    // A launch past the nickname panel; `antes` are driver lines for the world before the
    // menu's first frame, when the menu checks the connection.
    void AlMenu(const std::string& antes = "") {
        Launch();
        Run(antes + "\nframes 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado");
    }
    // From the menu to the first frame of a race, with the menu's request forgotten.
    void ALaCarrera(bool online) {
        Run(std::string("call GameManager EstablecerOnline ") + (online ? "true" : "false") +
            "\ncall GameManager IniciarJuego\nframes 1");
        ASSERT_EQ(E().sceneName(), "Juego");
        Run("frames 1");
        inicio_ = E().frameCount();
        net_.TakeRequests();
    }
    VerificarConexionInternetScript* Monitor() {
        return VerificarConexionInternetScript::De(E()).verificarConexionInternetScript.get();
    }
    int Contador() { return Monitor() ? Monitor()->contadorVolverAlMenu() : -1; }
    bool Panel() {
        CanvasScript* c = CanvasScript::De(E()).canvasScript.get();
        return c && c->PanelConexionInterrumpida && c->PanelConexionInterrumpida->activeInHierarchy();
    }
    bool EnElMenu() { return E().sceneName() == "Menu"; }
    // Frame by frame until `listo` holds, at most `limite` seconds: the seconds it took.
    double Hasta(const std::function<bool()>& listo, double limite) {
        const std::uint64_t desde = E().frameCount();
        while (!listo() && (E().frameCount() - desde) * kPaso < limite) Run("frames 1");
        return static_cast<double>(E().frameCount() - desde) * kPaso;
    }
    // Frame by frame for `segundos`, telling `mira` of each.
    void Durante(double segundos, const std::function<void()>& mira) {
        Hasta(
            [&] {
                mira();
                return false;
            },
            segundos);
    }
    // An online race whose next probes get `respuestas`, up to its first watchdog's miss.
    void HastaLaPrimeraFalta(const std::string& respuestas) {
        AlMenu();
        ALaCarrera(true);
        Run(respuestas);
        Hasta([&] { return Contador() == 1; }, 30);
        ASSERT_EQ(Contador(), 1);
        EXPECT_TRUE(Panel());
        EXPECT_THAT(Textos(), Contains("No hay Conexión a Internet"));
    }
    // Seconds from the race's first frame to `frame`.
    double DesdeElInicio(std::uint64_t frame) const { return static_cast<double>(frame - inicio_) * kPaso; }
    std::vector<std::string> Textos() {
        std::vector<std::string> out;
        for (const auto& l : E().log().Take()) out.push_back(l.text);
        return out;
    }
    // A copy of the game's data with the race scene changed by `cambio`, for the next launch.
    void CopiaDeLaCarrera(const std::function<void(json& objetos)>& cambio) {
        assets_ = folder_ / "datos";
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(CINCO_DATA_DIR, assets_, std::filesystem::copy_options::recursive);
        const auto archivo = assets_ / "scenes" / "Juego.json";
        json escena = json::parse(std::ifstream(archivo));
        cambio(escena["objects"]);
        std::ofstream(archivo, std::ios::trunc) << escena.dump(2);
    }
    std::uint64_t inicio_ = 0;
};

TEST_F(Conexion, TheMenuChecksOnceAndTheOnlineChoiceTellsWhenThereIsNoConnection) {
    struct Case {
        const char* antes;
        bool conectado, conInternet;
        std::vector<std::string> dice;
    };
    const Case cases[] = {
        {"",
         true,
         true,
         {"El Dispositivo esta conectado a un router o datos moviles", "Conexión a Internet establecida"}},
        {"net unreachable",
         false,
         false,
         {"El Dispositivo no esta conectado a un router o datos moviles",
          "No hay conexión a Internet: Could not resolve host: "}},
        // A network, and no working web behind it.
        {R"(probe fail "HTTP/1.1 503 Service Unavailable")",
         true,
         false,
         {"El Dispositivo esta conectado a un router o datos moviles",
          "No hay conexión a Internet: HTTP/1.1 503 Service Unavailable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.antes);
        net_.SetReachable(true);
        AlMenu(c.antes);
        Run("frames 1");  // the probe's answer
        GameManager* gm = GameManager::De(E()).gameManager.get();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->EstaConectado, c.conectado);
        EXPECT_EQ(gm->EstaConectadoConInternet, c.conInternet);
        const std::vector<std::string> log = Textos();
        for (const std::string& linea : c.dice) EXPECT_THAT(log, Contains(HasSubstr(linea)));
        const std::vector<Request> pedidos = net_.TakeRequests();
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0].address, DireccionSondeo(E()));

        const bool aviso = !(c.conectado && c.conInternet);
        EXPECT_EQ(Dump()["canvas"]["PanelDebesEstarConectado"]["active"], false);
        Run("press GMEstablecerOnline true");
        EXPECT_EQ(Dump()["canvas"]["PanelDebesEstarConectado"]["active"], aviso);
        EXPECT_TRUE(GameManager::De(E()).EsOnline) << "the choice stands, connection or not";
        // The notice covers the menu; a choice of local play, however made, hides it.
        Run("call CanvasScript GMEstablecerOnline false");
        EXPECT_EQ(Dump()["canvas"]["PanelDebesEstarConectado"]["active"], false);

        // Until the menu loads again, the answers stand whatever the network does.
        net_.SetReachable(!c.conectado);
        Run("seconds 20");
        EXPECT_EQ(gm->EstaConectado, c.conectado);
        EXPECT_EQ(gm->EstaConectadoConInternet, c.conInternet);
        EXPECT_TRUE(net_.TakeRequests().empty());
    }
}

// A probe address that is no web address keeps the game offline: the menu's check and the
// race's monitor answer "no connection" without asking anything, and the game says why once.
TEST_F(Conexion, AProbeAddressThatIsNoWebAddressKeepsTheGameOffline) {
    ::setenv("CINCO_PROBE_URL", "file:///etc/hostname", 1);
    AlMenu();
    Run("frames 1");
    ASSERT_NE(GameManager::De(E()).gameManager.get(), nullptr);
    EXPECT_FALSE(GameManager::De(E()).gameManager->EstaConectadoConInternet);
    ALaCarrera(true);
    Hasta([&] { return EnElMenu(); }, 60);
    EXPECT_TRUE(EnElMenu());  // the monitor's misses brought the player back
    Run("frames 2");
    ::unsetenv("CINCO_PROBE_URL");
    // The plain-HTTP probe only logs, and has its own address; the HTTPS one asked nothing.
    for (const Request& p : net_.TakeRequests()) EXPECT_THAT(p.address, Not(::testing::StartsWith("https://")));
    const std::vector<std::string> log = Textos();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("CINCO_PROBE_URL") != std::string::npos; }),
              1);
}

TEST_F(Conexion, ALocalRaceNeitherProbesNorShowsNorEndsOnAFocusLossWhicheverStartsFirst) {
    struct Case {
        const char* what;
        bool monitorPrimero;
    };
    // The changed scene stays in `assets_` for the rest of the test, so the case that needs the
    // original order has to come first.
    const Case cases[] = {{"the game state starts first", false}, {"the monitor starts first", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.monitorPrimero) {
            CopiaDeLaCarrera([](json& objetos) {
                for (auto it = objetos.begin(); it != objetos.end(); ++it)
                    if ((*it)["name"] == "VerificarConexionInternet") {
                        // A copy, because erasing invalidates the iterator and destroys the
                        // element. For the same reason the loop is left right after the insertion.
                        const json monitor = *it;
                        objetos.erase(it);
                        objetos.insert(objetos.begin(), monitor);
                        return;
                    }
                // Without this, a renamed monitor would leave the order unchanged and the second
                // case would silently repeat the first.
                ADD_FAILURE() << "the race scene has no monitor";
            });
        }
        AlMenu();
        ALaCarrera(false);
        ASSERT_NE(Monitor(), nullptr);
        EXPECT_FALSE(Monitor()->object().activeSelf());
        // Drops the menu's messages: its successful check logs a line containing "Internet", which
        // would fail the last check on the log below.
        Textos();
        // Offline, a running monitor would show its panel within 3 s and probe within 11.
        Run("net unreachable\nseconds 40");
        EXPECT_FALSE(Panel());
        EXPECT_TRUE(net_.TakeRequests().empty());
        Run("focus lost\nframes 1\nfocus gained\nframes 1");
        EXPECT_EQ(E().sceneName(), "Juego");
        const std::vector<std::string> log = Textos();
        EXPECT_THAT(log, Not(Contains(HasSubstr("enfoque"))));
        EXPECT_THAT(log, Not(Contains(HasSubstr("foco"))));
        EXPECT_THAT(log, Not(Contains(HasSubstr("Internet"))));
        // The next case launches on the same network object and expects the menu to find a
        // connection.
        net_.SetReachable(true);
    }
}

TEST_F(Conexion, AWorkingConnectionIsProbedAboutEveryTenSecondsAndNothingShows) {
    AlMenu();
    ALaCarrera(true);
    ASSERT_NE(Monitor(), nullptr);
    EXPECT_TRUE(Monitor()->object().activeInHierarchy());
    int contadorMayor = 0;
    bool panelVisto = false;
    Durante(60, [&] {
        contadorMayor = std::max(contadorMayor, Contador());
        panelVisto = panelVisto || Panel();
    });
    EXPECT_EQ(E().sceneName(), "Juego");
    EXPECT_EQ(contadorMayor, 0);
    EXPECT_FALSE(panelVisto);
    const std::vector<Request> pedidos = net_.TakeRequests();
    ASSERT_GE(pedidos.size(), 5u);
    std::uint64_t antes = inicio_;
    for (const Request& p : pedidos) {
        EXPECT_EQ(p.address, DireccionSondeo(E()));
        EXPECT_EQ(p.outcome, "ok");
        // A fresh draw each time, counted from the answer before (one frame after its probe).
        const double espera = static_cast<double>(p.frame - antes) * kPaso - (antes == inicio_ ? 0 : kPaso);
        EXPECT_GE(espera, 9.4 - 1e-6);
        EXPECT_LE(espera, 10.6 + kPaso);
        antes = p.frame;
    }
    const json d = Dump();
    EXPECT_EQ(
        d["objects"]["VerificarConexionInternet"]["fields"]["VerificarConexionInternetScript"]["HayInternetEnRed"],
        true);
    EXPECT_EQ(d["objects"]["VerificarConexionInternet"]["fields"]["VerificarConexionInternetScript"]
               ["ConectadoRouterDatosMoviles"],
              true);
}

TEST_F(Conexion, OfflineFromTheStartThePanelShowsAtThreeSecondsAndThePlayerIsBackInTheMenuTwentyAfterTheFirstProbe) {
    AlMenu("net unreachable");
    ALaCarrera(true);
    // This comes well before the first probe, due no sooner than 9.4 s, so the panel can't be
    // waiting for a probe to fail.
    EXPECT_NEAR(Hasta([&] { return Panel(); }, 10), 3.0, 1e-6);
    // The menu's failed check logged the same "Could not resolve host" text. Dropping it makes the
    // check below prove that the race's own probe reported it.
    Textos();
    Hasta([&] { return EnElMenu(); }, 60);
    ASSERT_TRUE(EnElMenu());
    const std::uint64_t vuelta = E().frameCount();
    const std::vector<Request> pedidos = net_.TakeRequests();
    ASSERT_GE(pedidos.size(), 2u);
    EXPECT_GE(DesdeElInicio(pedidos[0].frame), 9.4 - 1e-6);
    EXPECT_LE(DesdeElInicio(pedidos[0].frame), 10.6 + kPaso);
    for (const Request& p : pedidos) {
        EXPECT_EQ(p.outcome, "failed");
        EXPECT_THAT(p.error, HasSubstr("Could not resolve host"));
    }
    // The first watchdog's second tick and the second probe's first: three misses.
    const double despues = static_cast<double>(vuelta - pedidos[0].frame) * kPaso;
    // With a second probe 9.5 s after the first, the misses fall at 10, 19.5 and 20 s; with one
    // 10.6 s after, at 10, 20 and 20.6. The third is therefore never before 20.
    EXPECT_GE(despues, 20.0 - 1e-6);
    EXPECT_LE(despues, 20.6 + 3 * kPaso);
    const std::vector<std::string> log = Textos();
    EXPECT_THAT(log, Contains("No hay Conexión a Internet"));
    EXPECT_THAT(log, Contains(HasSubstr("No hay conexión a Internet: Could not resolve host")));
    EXPECT_EQ(E().timeScale(), 1);
}

TEST_F(Conexion, AnAnswerTwelveSecondsLateIsOneMissThenTheCounterIsBackToZero) {
    ASSERT_NO_FATAL_FAILURE(HastaLaPrimeraFalta("probe after 12 ok"));
    // The answer comes 2 s after the watchdog's tick: its probe began 10 s before that.
    EXPECT_NEAR(Hasta([&] { return Contador() == 0; }, 5), 2.0, 1e-6);
    EXPECT_FALSE(Panel());
    bool contado = false;
    // Forty seconds would hold several ticks of a watchdog left running. A return to the menu
    // would be caught too, as the counter then reads -1.
    Durante(40, [&] { contado = contado || Contador() != 0 || Panel(); });
    EXPECT_FALSE(contado) << "the late probe's watchdog went with its answer";
    EXPECT_EQ(E().sceneName(), "Juego");
}

TEST_F(Conexion, AConnectionBackBeforeTheThirdMissHidesThePanelButAFailedProbesWatchdogKeepsCounting) {
    ASSERT_NO_FATAL_FAILURE(
        HastaLaPrimeraFalta("probe fail \"HTTP/1.1 503 Service Unavailable\"\nprobe after 2 ok\nprobe hang"));
    Hasta([&] { return Contador() == 0; }, 15);
    EXPECT_EQ(Contador(), 0);
    EXPECT_FALSE(Panel());
    Hasta([&] { return EnElMenu(); }, 60);
    ASSERT_TRUE(EnElMenu());
    const std::vector<Request> pedidos = net_.TakeRequests();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].outcome, "failed");
    EXPECT_EQ(pedidos[1].outcome, "ok");
    EXPECT_EQ(pedidos[2].outcome, "cancelled") << "the hung probe goes with its scene";
    // Its own watchdog alone would have needed 30 s; the first probe's still ticks.
    EXPECT_LT(static_cast<double>(E().frameCount() - pedidos[2].frame) * kPaso, 12.0);
}

TEST_F(Conexion, AHungProbeIsCancelledWhenThePlayerLeavesTheRace) {
    ASSERT_NO_FATAL_FAILURE(HastaLaPrimeraFalta("probe hang"));
    Run("call CanvasScript GMVolverAlMenu\nframes 1");
    ASSERT_TRUE(EnElMenu());
    const std::vector<Request> pedidos = net_.TakeRequests();
    // The next probe is timed from the previous answer, so one that hangs is never followed by
    // another.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].outcome, "cancelled");
    // Gives a late callback from the cancelled probe time to run and log something before the
    // check.
    Run("seconds 5");
    EXPECT_THAT(Textos(), Not(Contains(HasSubstr("cancelled"))));
}

TEST_F(Conexion, AFocusLossEndsAnOnlineRaceAtOnceAndRegainingItOnlySaysSo) {
    AlMenu();
    ALaCarrera(true);
    Run("seconds 5\nfocus gained\nframes 1");
    EXPECT_EQ(E().sceneName(), "Juego");
    EXPECT_THAT(Textos(), Contains("¡El juego ha recuperado el foco, se detubo la expulsion"));
    // Past the first interstitial's time: the way back that a focus loss takes shows none.
    Run("seconds 80");
    Run("focus lost");
    EXPECT_THAT(Textos(), Contains("Se perdio el enfoque"));
    Run("frames 1");
    EXPECT_TRUE(EnElMenu());
    EXPECT_EQ(E().timeScale(), 1);
    const json d = Dump();
    EXPECT_EQ(d["ads"]["opened"], 0);
    EXPECT_EQ(d["ads"]["showing"], nullptr);
    EXPECT_FALSE(GameManager::De(E()).PrimerAnuncioVisto);
}

TEST_F(Conexion, ARaceWithoutTheConnectionPanelSaysSoAndStillReturnsToTheMenu) {
    CopiaDeLaCarrera([](json& objetos) {
        std::function<bool(json&)> quitar = [&](json& lista) {
            for (auto it = lista.begin(); it != lista.end(); ++it) {
                if ((*it)["name"] == "PanelConexionInterrumpida") {
                    lista.erase(it);
                    return true;
                }
                if (quitar((*it)["children"])) return true;
            }
            return false;
        };
        EXPECT_TRUE(quitar(objetos));
    });
    AlMenu();
    ALaCarrera(true);
    Errors();
    Run("net unreachable\nseconds 3.5");
    EXPECT_THAT(Errors(), Contains("CanvasScript on 'Canvas': the scene has no PanelConexionInterrumpida"));
    Hasta([&] { return EnElMenu(); }, 40);
    EXPECT_TRUE(EnElMenu());
}

// The logging probe and the probe addresses, on a scene of their own.
class SondeoQueSoloDice : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
        http_ = &net_;
    }
    void TearDown() override {
        ::unsetenv("CINCO_PROBE_URL");
        ::unsetenv("CINCO_PROBE_HTTP_URL");
        EngineTest::TearDown();
    }
    platform::ScriptedNetwork net_;
};

TEST_F(SondeoQueSoloDice, ItLogsEachAnswerAndAsksAgainFourSecondsLater) {
    ::setenv("CINCO_PROBE_HTTP_URL", "http://127.0.0.1:9/nm", 1);
    net_.Queue({platform::ScriptedNetwork::Answer::Kind::Ok, 0, ""});
    net_.Queue({platform::ScriptedNetwork::Answer::Kind::Fail, 0, "Couldn't connect to server"});
    WriteScene("Uno", R"({"name": "Sondeo", "components": [{"type": "CheckInternetConnection"}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    std::vector<std::string> dicho;
    for (int i = 0; i < 60 * 9; ++i) {
        net_.Tick(E().frameCount() + 1);
        E().Frame();
        for (const auto& l : E().log().Take()) dicho.push_back(std::to_string(E().frameCount()) + " " + l.text);
    }
    // Asked in frame 1, answered in 2; again 4 s after the answer, and so on.
    EXPECT_THAT(dicho,
                ::testing::ElementsAre("2 Hay conexión a Internet", "243 No hay conexión a Internet",
                                       "484 Hay conexión a Internet"));
    const std::vector<Request> pedidos = net_.TakeRequests();
    ASSERT_EQ(pedidos.size(), 3u);
    for (const Request& p : pedidos) EXPECT_EQ(p.address, "http://127.0.0.1:9/nm");
}

TEST_F(SondeoQueSoloDice, AnAddressFromTheEnvironmentIsCheckedWhereItEnters) {
    struct Case {
        const char* dada;
        bool usada;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/sondeo", true},
        {"https://proxy.example/", true},
        {"", false},
        {"ftp://127.0.0.1/", false},
        {"http://", false},
        {"http://dos palabras/", false},
    };
    const std::string fija = (::unsetenv("CINCO_PROBE_URL"), DireccionSondeo(E()));
    EXPECT_THAT(fija, ::testing::StartsWith("https://"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dada);
        ::setenv("CINCO_PROBE_URL", c.dada, 1);
        E().log().Take();
        // An empty one is no setting; a refused one is no address at all: offline.
        EXPECT_EQ(DireccionSondeo(E()), c.usada ? std::string(c.dada) : (*c.dada ? "" : fija));
        const auto log = E().log().Take();
        EXPECT_EQ(log.size(), (c.usada || !*c.dada) ? 0u : 1u);
        DireccionSondeo(E());
        EXPECT_TRUE(E().log().Take().empty()) << "said twice";
    }
}

}  // namespace
}  // namespace prueba

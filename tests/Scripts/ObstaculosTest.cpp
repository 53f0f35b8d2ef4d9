// SPDX-License-Identifier: MIT
// Obstacles on the road, and the two blocks of controls.
#include "tests/support/engine_fixture.h"
#include "tests/support/race_fixture.h"

#include <map>
#include <optional>
#include <set>

#include "Scripts/Obstaculos/MovimientoObstaculo.h"
#include "Scripts/Registro.h"
#include "Scripts/Rivales/RivalesManager.h"

namespace prueba {
namespace {

using json = nlohmann::json;

// ---- the real race ---------------------------------------------------------------------

class Obstaculos : public RaceTest {};

TEST_F(Obstaculos, TheyComeDownTheLanesAtTheRoadsSpeedAndLeave) {
    StartRace();
    const std::set<float> carriles(PlayerController::kCarriles.begin(), PlayerController::kCarriles.end());
    constexpr float kPorPaso = 22.0f / 60;                         // the road's speed, a frame at a time
    std::map<std::string, std::optional<engine::Vec3>> enLaPista;  // where each was last seen on the road
    int colocados = 0, salidas = 0;
    auto salio = [&](const std::string& name, engine::Vec3 ultimo) {
        // Gone: it either hit a car (the player's, or a rival's in its lane) or ran past
        // the camera behind it.
        bool enUnRival = false;
        for (const auto& r : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (r && std::fabs(r->position().x - ultimo.x) < 0.5f && std::fabs(r->position().z - ultimo.z) < 3.0f)
                enUnRival = true;
        EXPECT_TRUE(std::fabs(ultimo.z) < 3.0f || ultimo.z < -5.0f || enUnRival) << name << " left at z " << ultimo.z;
        ++salidas;
    };
    for (int f = 0; f < 20 * 60; ++f) {
        Run("frames 1");
        for (const auto& ref : Spawner().Obstaculos) {
            engine::Object& o = *ref;
            auto& antes = enLaPista[o.name()];
            if (!o.activeInHierarchy()) {
                if (antes) salio(o.name(), *antes);
                antes.reset();
                continue;
            }
            const engine::Vec3 p = o.position();
            ASSERT_EQ(o.parent(), nullptr) << o.name();
            ASSERT_FLOAT_EQ(p.y, -0.4f) << o.name();  // its own height, on the road
            ASSERT_TRUE(carriles.count(p.x)) << o.name() << " at x " << p.x;
            if (antes && p.z < antes->z) {
                ASSERT_NEAR(antes->z - p.z, kPorPaso, 1e-3f) << o.name();
            } else {
                if (antes) salio(o.name(), *antes);                      // off and on again within one frame
                ASSERT_NEAR(p.z, 120.0f, kPorPaso + 1e-3f) << o.name();  // placed far ahead
                ++colocados;
            }
            antes = p;
        }
    }
    EXPECT_GE(colocados, 10);
    EXPECT_GE(salidas, 8);
}

TEST_F(Obstaculos, ABlockOfTheRivalsCountsDownAndPutsTheObstaclesOnTheDefaultLayer) {
    struct Case {
        const char* name;
        float segundaEn;  // seconds after the first block when a second one comes; < 0 none
    };
    for (const Case c : {Case{"one block", -1}, Case{"a second block restarts it", 2}}) {
        SCOPED_TRACE(c.name);
        StartRace();
        const int obstaculo = E().project().LayerFromName("Obstaculo");
        auto capas = [&] {
            std::set<int> out;
            for (const auto& o : Spawner().Obstaculos) out.insert(o->layer());
            return out;
        };
        auto capasDano = [&] {
            std::set<int> out;
            for (const auto& o : Spawner().Obstaculos) out.insert(o->Find("Dano")->layer());
            return out;
        };
        ASSERT_EQ(capas(), std::set<int>{obstaculo});
        const auto& label = Canvas().ControlesEnemigosDesactovadosText;
        ASSERT_EQ(Run("call SpawnObstaculos DesactivarControles").at(0)["result"], "done");
        if (c.segundaEn >= 0) {
            Run("seconds " + std::to_string(c.segundaEn));
            EXPECT_EQ(Text(label), "Controles Enemigos Desactivados: 3");
            Run("call SpawnObstaculos DesactivarControles");
        }
        std::vector<std::string> textos{Text(label)};
        for (int s = 1; s <= 4; ++s) {
            Run("seconds 1");
            EXPECT_TRUE(Shown(label));
            textos.push_back(Text(label));
            EXPECT_EQ(capas(), std::set<int>{0});
            EXPECT_EQ(capasDano(), std::set<int>{obstaculo});  // the parts that hurt keep theirs
        }
        EXPECT_THAT(textos,
                    ::testing::ElementsAre("Controles Enemigos Desactivados: 5", "Controles Enemigos Desactivados: 4",
                                           "Controles Enemigos Desactivados: 3", "Controles Enemigos Desactivados: 2",
                                           "Controles Enemigos Desactivados: 1"));
        Run("seconds 0.98");
        EXPECT_TRUE(Shown(label));
        Run("frames 2");  // five seconds after the last block: 0, hidden in the same step
        EXPECT_FALSE(Shown(label));
        EXPECT_EQ(Text(label), "Controles Enemigos Desactivados: 0");
        EXPECT_EQ(capas(), std::set<int>{obstaculo});
    }
}

TEST_F(Obstaculos, ARivalWinningDuringABlockEndsItAtOnce) {
    StartRace();
    Run("call SpawnObstaculos DesactivarControles\nseconds 2");
    ASSERT_TRUE(Shown(Canvas().ControlesEnemigosDesactovadosText));
    Run("call GameManager DesactivarTerminoCarrera");  // what a rival crossing the finish first does
    EXPECT_FALSE(Shown(Canvas().ControlesEnemigosDesactovadosText));
    for (const auto& o : Spawner().Obstaculos)
        EXPECT_EQ(o->layer(), E().project().LayerFromName("Obstaculo")) << o->name();
    // And nothing more comes down the road.
    Run("seconds 7");
    for (const auto& o : Spawner().Obstaculos) EXPECT_FALSE(o->activeInHierarchy()) << o->name();
    // A block asked for after that (a box held to the end) shows no label that would stand.
    Run("call SpawnObstaculos DesactivarControles\nseconds 6");
    EXPECT_FALSE(Shown(Canvas().ControlesEnemigosDesactovadosText));
    for (const auto& o : Spawner().Obstaculos)
        EXPECT_EQ(o->layer(), E().project().LayerFromName("Obstaculo")) << o->name();
}

// A rival's own collider senses obstacles to dodge them, and its hurt box is hit by their
// damaging parts. This stands in for one, on the layers a rival's car uses.
class SensorDePrueba : public engine::Component {
public:
    std::vector<std::string> tags;
    static void Describe(engine::TypeBuilder<SensorDePrueba>&) {}
    void OnTrigger(engine::BoxCollider& other) override { tags.push_back(other.object().tag()); }
};

TEST_F(Obstaculos, DuringABlockTheRivalsNoLongerSenseObstaclesButAreStillHurtByThem) {
    engine::Registry::Register<SensorDePrueba>("SensorDePrueba");
    for (const bool bloqueo : {false, true}) {
        SCOPED_TRACE(bloqueo ? "blocked" : "not blocked");
        StartRace();
        ClearRoad();
        engine::Object* rival = E().CreateObject("RivalDePrueba");
        rival->SetTag("Rival");
        rival->SetLayer(E().project().LayerFromName("Autos"));
        rival->SetPosition({PlayerController::kCarriles[4], 0, 20});
        rival->AddComponent<engine::BoxCollider>()->size = {1.4f, 0.8f, 3};
        auto* sentido = rival->AddComponent<SensorDePrueba>();
        engine::Object* hurt = E().CreateObject("HurtBox", rival);
        hurt->SetLayer(E().project().LayerFromName("Golpes"));
        auto* caja = hurt->AddComponent<engine::BoxCollider>();
        caja->size = {1.2f, 0.8f, 2.6f};
        caja->isTrigger = true;
        auto* golpes = hurt->AddComponent<SensorDePrueba>();
        if (bloqueo) Run("call SpawnObstaculos DesactivarControles");
        engine::Object& o = Named("Barril1");
        o.SetPosition({PlayerController::kCarriles[4], o.position().y, 60});
        o.SetActive(true);
        Run("seconds 2.5");
        const bool sensed = std::count(sentido->tags.begin(), sentido->tags.end(), "Obstaculo") > 0;
        EXPECT_EQ(sensed, !bloqueo);
        EXPECT_EQ(std::count(golpes->tags.begin(), golpes->tags.end(), "ObstaculoDano"), 1);
    }
}

TEST_F(Obstaculos, ARivalsBlockCoversTheLaneButtonsForItsTime) {
    struct Case {
        const char* name;
        std::int32_t duracion;
        float segundaEn;  // < 0: none
    };
    for (const Case c : {Case{"five seconds", 5, -1}, Case{"a second block restarts the count", 5, 3},
                         Case{"no time at all", 0, -1}}) {
        SCOPED_TRACE(c.name);
        StartRace();
        Canvas().DuracionBloquearControles = c.duracion;
        auto press = [&](const char* what) { return Run(std::string("press ") + what).at(0); };
        Run("call CanvasScript ActivarBloquearControlesPlayer");
        if (c.duracion == 0) {  // shown and hidden within the same step
            EXPECT_FALSE(Canvas().ControlesBloqueadosPlayer->activeInHierarchy());
            EXPECT_EQ(press("PlayerControllerMoverIzquerda")["result"], "pressed");
            continue;
        }
        if (c.segundaEn >= 0) {
            Run("seconds " + std::to_string(c.segundaEn));
            EXPECT_EQ(Text(Canvas().ContadorBloquearText), "2");
            Run("call CanvasScript ActivarBloquearControlesPlayer");
        }
        std::vector<std::string> cuenta{Text(Canvas().ContadorBloquearText)};
        for (int s = 1; s < c.duracion; ++s) {
            const json izquierda = press("PlayerControllerMoverIzquerda"),
                       derecha = press("PlayerControllerMoverDerecha");
            EXPECT_EQ(izquierda["result"], "covered");
            EXPECT_EQ(derecha["result"], "covered");
            EXPECT_EQ(izquierda["by"], "TapaIzquierda");
            Run("seconds 1");
            cuenta.push_back(Text(Canvas().ContadorBloquearText));
        }
        EXPECT_THAT(cuenta, ::testing::ElementsAre("5", "4", "3", "2", "1"));
        Run("seconds 0.98");
        EXPECT_EQ(press("PlayerControllerMoverIzquerda")["result"], "covered");
        Run("frames 2");
        EXPECT_EQ(Text(Canvas().ContadorBloquearText), "0");
        EXPECT_EQ(press("PlayerControllerMoverIzquerda")["result"], "pressed");
        EXPECT_EQ(press("PlayerControllerMoverDerecha")["result"], "pressed");
    }
}

// ---- a spawner on a scene of its own --------------------------------------------------

class Spawner : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
        project_.layerNames[8] = "Obstaculo";
    }
    // A spawner whose children are the obstacles "O0", "O1" ... and the spawn points "P0" ...
    // given, as JSON objects.
    void Start(float cada, const std::vector<std::string>& obstaculos, const std::vector<std::string>& puntos) {
        auto lista = [](const std::vector<std::string>& items, const char* prefix, std::string& refs,
                        std::string& hijos) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                refs += (i ? ", \"@Spawner/" : "\"@Spawner/") + std::string(prefix) + std::to_string(i) + "\"";
                hijos += (hijos.empty() ? "" : ", ") + items[i];
            }
        };
        std::string refsO, refsP, hijos;
        lista(obstaculos, "O", refsO, hijos);
        lista(puntos, "P", refsP, hijos);
        WriteScene("Uno",
                   R"({"name": "Spawner", "components": [{"type": "SpawnObstaculos",
            "SpawnPoint": [)" +
                       refsP + R"(], "Obstaculos": [)" + refsO + R"(],
            "TiempoParaSpawnear": )" +
                       std::to_string(cada) + R"(, "TiempoDesactivarControles": 5}],
            "children": [)" +
                       hijos + "]}");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
    }
    static std::string Obstaculo(int n, float vida) {
        return R"({"name": "O)" + std::to_string(n) +
            R"(", "active": false, "tag": "Obstaculo", "position": [0, 0.25, 0],
            "components": [{"type": "MovimientoObstaculo", "TiempoParaDesactivar": )" +
            std::to_string(vida) + R"(, "speed": 0},
                           {"type": "BoxCollider", "isTrigger": true}, {"type": "Recorder", "Label": "o"}]})";
    }
    static std::string Punto(int n, float x, float z) {
        return R"({"name": "P)" + std::to_string(n) + R"(", "position": [)" + std::to_string(x) + ", 9, " +
            std::to_string(z) + "]}";
    }
};

TEST_F(Spawner, ABusyObstacleIsNotPlacedAgainAndTheNextAttemptComesOnTime) {
    Start(1.0f, {Obstaculo(0, 1.5f)}, {Punto(0, 1.7f, 30)});
    engine::Object& o = *E().Find("O0");
    EXPECT_EQ(o.parent(), nullptr);  // it left the spawner for the road
    // Placed by the first attempt: x and z from the spawn point, its own height.
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_EQ(o.position(), (engine::Vec3{1.7f, 0.25f, 30}));
    std::vector<bool> activo;
    for (int f = 1; f <= 150; ++f) {
        if (f == 45) o.SetPosition({0, 0.25f, 5});  // where the attempt at 1 s would find it
        Frames(1);
        activo.push_back(o.activeInHierarchy());
        if (f == 89) { EXPECT_EQ(o.position().z, 5) << "the attempt at 1 s moved a busy obstacle"; }
    }
    // On the road for 1.5 s, off until the attempt at 2 s, then back on at the spawn point.
    EXPECT_EQ(std::count(activo.begin(), activo.begin() + 89, false), 0);
    EXPECT_EQ(std::count(activo.begin() + 89, activo.begin() + 119, true), 0);
    EXPECT_EQ(std::count(activo.begin() + 119, activo.end(), false), 0);
    EXPECT_EQ(o.position(), (engine::Vec3{1.7f, 0.25f, 30}));
    EXPECT_THAT(WarningLines(), ::testing::IsEmpty());
}

TEST_F(Spawner, AnEmptyListSkipsTheAttemptAndKeepsTheTimer) {
    struct Case {
        const char* name;
        std::vector<std::string> obstaculos, puntos;
        const char* aviso;
    };
    for (const Case& c : {Case{"no obstacles", {}, {Punto(0, 0, 30)}, "no obstacles"},
                          Case{"no spawn points", {Obstaculo(0, 9)}, {}, "no spawn points"}}) {
        SCOPED_TRACE(c.name);
        Start(0.5f, c.obstaculos, c.puntos);
        Frames(200);
        if (engine::Object* o = E().Find("O0")) { EXPECT_FALSE(o->activeInHierarchy()); }
        EXPECT_EQ(E().routineCount(), 1u);  // the spawn timer, still waiting for the next attempt
        const auto w = WarningLines();
        ASSERT_EQ(w.size(), 1u);  // said once, not every attempt
        EXPECT_THAT(w[0], ::testing::HasSubstr("'Spawner'"));
        EXPECT_THAT(w[0], ::testing::HasSubstr(c.aviso));
    }
}

TEST_F(Spawner, ASpawnTimeOfNoneOrLessMakesAnAttemptEveryHalfSecond) {
    for (const float cada : {0.0f, -2.0f}) {
        SCOPED_TRACE(cada);
        Steps().clear();
        // An obstacle that leaves the road a frame after it is placed: every attempt places it.
        Start(cada, {Obstaculo(0, 0)}, {Punto(0, 0, 30)});
        Frames(120);                              // two seconds from the first attempt
        EXPECT_EQ(StepsOf("enable").size(), 5u);  // at 0, 0.5, 1, 1.5 and 2 s
        const auto w = WarningLines();
        ASSERT_EQ(w.size(), 1u);
        EXPECT_THAT(w[0], ::testing::HasSubstr("TiempoParaSpawnear"));
    }
}

}  // namespace
}  // namespace prueba

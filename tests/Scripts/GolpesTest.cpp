// SPDX-License-Identifier: MIT
// Hits on the player's car and its shield.
#include "tests/support/engine_fixture.h"
#include "tests/support/race_fixture.h"

#include "Scripts/Registro.h"

namespace prueba {
namespace {

class Golpes : public RaceTest {
protected:
    // One frame's look at the car.
    struct Vista {
        bool cuerpo, zona, humo, escudo;
        int partesOcultas;
    };
    Vista Mirar() {
        PlayerController& p = Player();
        int ocultas = 0;
        for (const auto& parte : p.PartesEscudo) ocultas += parte->activeSelf() ? 0 : 1;
        return {p.AutoInstanciado->activeSelf(), p.HurtBox->activeSelf(), p.EfectoHumo->activeSelf(),
                p.Escudo->activeInHierarchy(), ocultas};
    }
    std::int32_t Contador() { return Dump()["objects"]["Player"]["fields"]["PlayerController"]["Contador"]; }
    // Runs frames until the obstacle leaves the road; the number of frames it took.
    int HastaQueSalga(engine::Object& o, int limite = 300) {
        for (int f = 1; f <= limite; ++f) {
            Run("frames 1");
            if (!o.activeInHierarchy()) return f;
        }
        ADD_FAILURE() << o.name() << " never left the road";
        return limite;
    }
    static int Cambios(const std::vector<bool>& v, bool a) {  // how many times it turned to `a`
        int n = 0;
        for (std::size_t i = 1; i < v.size(); ++i) n += v[i] == a && v[i - 1] != a ? 1 : 0;
        return n;
    }
};

TEST_F(Golpes, AHitWithoutShieldBlinksTheCarSixTimesInOnePointEightSecondsAndPuffsSmoke) {
    StartRace();
    ClearRoad();
    HastaQueSalga(Place("Barrera1", 8));
    // The frame of the hit.
    Vista v = Mirar();
    EXPECT_FALSE(v.zona);
    EXPECT_TRUE(v.humo);
    EXPECT_TRUE(v.cuerpo);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SonidoGolpe"});
    // A second obstacle during the blink passes through the car.
    engine::Object& otro = Place("Roca1", 4);
    std::vector<bool> cuerpo{true}, zona{false}, humo{true};
    for (int f = 1; f <= 130; ++f) {
        Run("frames 1");
        v = Mirar();
        cuerpo.push_back(v.cuerpo);
        zona.push_back(v.zona);
        humo.push_back(v.humo);
    }
    EXPECT_EQ(Cambios(cuerpo, false), 6);
    EXPECT_EQ(std::count(cuerpo.begin(), cuerpo.end(), false), 6 * 9);  // 0.15 s each
    // The smoke shows for half a second, the hit zone is off for the whole 1.8 s.
    EXPECT_EQ(std::find(humo.begin(), humo.end(), false) - humo.begin(), 30);
    EXPECT_EQ(std::find(zona.begin(), zona.end(), true) - zona.begin(), 108);
    EXPECT_TRUE(cuerpo.back());
    EXPECT_TRUE(otro.activeInHierarchy() || otro.position().z < -5);  // never hit: it went past
    // The only sounds since the hit: the four rivals' nitros as they surge on the crash.
    EXPECT_EQ(Sounds(), std::vector<std::string>(4, "SonidoNitro"));
    EXPECT_EQ(Contador(), 0);
}

TEST_F(Golpes, UnderTheShieldOrItsBlinkOutAHitOnlyPuffsSmoke) {
    struct Case {
        const char* name;
        float llegaEn;  // seconds after the shield comes up
    };
    for (const Case c : {Case{"during the count", 1.0f}, Case{"during the blink-out", 3.9f}}) {
        SCOPED_TRACE(c.name);
        StartRace();
        ClearRoad();
        Player().TiempoDuracionEscudo = 3;
        Run("call PlayerController ActivarEscudo");
        engine::Object& o = Place("Pinchos1", 22 * c.llegaEn);
        auto* collider = o.GetComponent<engine::BoxCollider>();
        std::vector<bool> cuerpo, zona;
        bool tocado = false;
        for (int f = 0; f < 300 && o.activeInHierarchy(); ++f) {
            Run("frames 1");
            tocado = tocado || !collider->enabled();  // the shield switched its collider off
            cuerpo.push_back(Mirar().cuerpo);
            zona.push_back(Mirar().zona);
        }
        ASSERT_FALSE(o.activeInHierarchy());
        EXPECT_TRUE(tocado);
        EXPECT_TRUE(Mirar().escudo);
        EXPECT_TRUE(Mirar().humo);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"SonidoGolpe"});
        Run("seconds 0.5");
        EXPECT_FALSE(Mirar().humo);
        EXPECT_EQ(std::count(cuerpo.begin(), cuerpo.end(), false), 0);
        EXPECT_EQ(std::count(zona.begin(), zona.end(), false), 0);
        // Placed again, the obstacle has its collider back.
        Place("Pinchos1", 80);
        EXPECT_TRUE(collider->enabled());
    }
}

TEST_F(Golpes, AShieldCountsItsSecondsThenBlinksOutAndGoesDown) {
    for (const int duracion : {3, 5}) {
        SCOPED_TRACE(duracion);
        StartRace();
        ClearRoad();
        Player().TiempoDuracionEscudo = static_cast<float>(duracion);
        Run("call PlayerController ActivarEscudo");
        const auto& label = Canvas().EscudoText;
        std::vector<std::string> textos{Text(label)}, esperados;
        for (int n = duracion; n >= 0; --n) esperados.push_back("Escudo: " + std::to_string(n));
        for (int s = 1; s <= duracion; ++s) {
            Run("seconds 1");
            textos.push_back(Text(label));
            EXPECT_TRUE(Shown(label));
            EXPECT_TRUE(Mirar().escudo);
        }
        EXPECT_EQ(textos, esperados);
        // The blink-out: the parts hide six times over 1.8 s, the shield up to the end.
        std::vector<bool> partes;
        for (int f = 0; f < 108; ++f) {
            EXPECT_TRUE(Mirar().escudo) << f;
            Run("frames 1");
            partes.push_back(Mirar().partesOcultas == 0);
        }
        EXPECT_EQ(Cambios(partes, false), 6);
        EXPECT_FALSE(Mirar().escudo);
        EXPECT_FALSE(Shown(label));
        EXPECT_EQ(Mirar().partesOcultas, 0);
        EXPECT_EQ(Contador(), 0);
    }
}

TEST_F(Golpes, AShieldRaisedAgainShowsItsFullTimeAndCountsFromThere) {
    StartRace();
    Player().TiempoDuracionEscudo = 3;
    Run("call PlayerController ActivarEscudo\nseconds 1.5");
    ASSERT_EQ(Text(Canvas().EscudoText), "Escudo: 2");
    Run("call PlayerController ActivarEscudo");
    EXPECT_EQ(Text(Canvas().EscudoText), "Escudo: 3");
    EXPECT_TRUE(Shown(Canvas().EscudoText));
    Run("seconds 1");
    EXPECT_EQ(Text(Canvas().EscudoText), "Escudo: 2");
    Run("seconds 3.75");  // 4.75 s after the second: still up
    EXPECT_TRUE(Mirar().escudo);
    Run("seconds 0.1");
    EXPECT_FALSE(Mirar().escudo);
}

// ---- a hit zone on a scene of its own ---------------------------------------------------

class ZonaDeGolpe : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
    }
};

TEST_F(ZonaDeGolpe, ADamagingPartWithoutAnObstacleAboveItLeavesTheRoadAlone) {
    WriteScene("Uno", R"(
      {"name": "Player", "components": [{"type": "PlayerController", "HurtBox": "@Player/HurtBox",
         "EfectoHumo": "@Player/Humo", "AutoInstanciado": "@Player/Cuerpo"}],
       "children": [{"name": "HurtBox", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "HurtPlayer"}]},
                    {"name": "Humo", "active": false}, {"name": "Cuerpo"}]},
      {"name": "CameraPoint", "tag": "CameraPoint"},
      {"name": "Suelto", "tag": "ObstaculoDano", "position": [0, 0, 0.5],
       "components": [{"type": "BoxCollider", "isTrigger": true}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    Frames(1);
    engine::Object& suelto = *E().Find("Suelto");
    EXPECT_FALSE(suelto.activeInHierarchy());
    EXPECT_FALSE(E().Find("Player/HurtBox")->activeSelf());  // the car was hit all the same
    EXPECT_TRUE(E().Find("Player/Humo")->activeSelf());
    bool dicho = false;
    for (const auto& l : E().log().Take()) dicho = dicho || l.text.find("'Suelto'") != std::string::npos;
    EXPECT_TRUE(dicho);
}

TEST_F(ZonaDeGolpe, AShieldMeetingAnObstacleWithNoMoverNamesItAndCarriesOn) {
    WriteScene("Uno", R"(
      {"name": "Escudo", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "EscudoScript"}]},
      {"name": "Tronco", "tag": "Obstaculo", "components": [{"type": "BoxCollider"}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    Frames(1);
    EXPECT_THAT(ErrorLines(), ::testing::ElementsAre(::testing::HasSubstr("'Tronco'")));
}

}  // namespace
}  // namespace prueba

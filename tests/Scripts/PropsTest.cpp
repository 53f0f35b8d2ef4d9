// SPDX-License-Identifier: MIT
// The scenery: the roadside props of each side, the start area, and the quality setting
// that switches the roadside off.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include "Scripts/Objetos/MoverProp.h"
#include "Scripts/Objetos/PropsPrincipales.h"
#include "Scripts/Objetos/SpawnProps.h"
#include "Scripts/Registro.h"

namespace prueba {
namespace {

using json = nlohmann::json;

class UnLado : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
    }
    // One side with `props` props (each 1.2 s on the road at 10 units a second, at height
    // 3) and `puntos` spawn points, an attempt every `cada` seconds.
    SpawnProps& Lado(int props, int puntos, float cada) {
        std::string p, s, refsP, refsS;
        for (int i = 0; i < props; ++i) {
            p += R"(,{"name": "Prop)" + std::to_string(i) + R"(", "active": false, "position": [0, 3, 0],
                      "components": [{"type": "MoverProp", "TiempoParaDesactivar": 1.2, "speed": 10}]})";
            refsP += std::string(i ? "," : "") + "\"@Lado/Prop" + std::to_string(i) + "\"";
        }
        for (int i = 0; i < puntos; ++i) {
            s += R"(,{"name": "Punto)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-8 - i) +
                R"(, 0, 50]})";
            refsS += std::string(i ? "," : "") + "\"@Lado/Punto" + std::to_string(i) + "\"";
        }
        const std::string children = (p + s).empty() ? "" : (p + s).substr(1);
        WriteScene("Uno",
                   R"({"name": "Lado", "components": [{"type": "SpawnProps", "Props": [)" + refsP +
                       R"(], "SpawnPoint": [)" + refsS + R"(], "TiempoParaSpawnear": )" + std::to_string(cada) +
                       R"(}], "children": [)" + children + "]}");
        EXPECT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
        return *E().Find("Lado")->GetComponent<SpawnProps>();
    }
    int EnElCamino() {
        int n = 0;
        E().ForEachObject([&](engine::Object* o) {
            n += o->GetComponent<MoverProp>() && o->activeInHierarchy();
            return false;
        });
        return n;
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& l : E().log().Take())
            if (l.level == engine::LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

TEST_F(UnLado, APropKeepsItsHeightTakesItsPlaceFromTheSpawnPointAndDriftsBackUntilItsTime) {
    Lado(1, 1, 0.5f);
    engine::Object* prop = E().Find("Prop0");
    ASSERT_NE(prop, nullptr);  // a top-level object now
    ASSERT_TRUE(prop->activeSelf());
    EXPECT_FLOAT_EQ(prop->position().x, -8);
    EXPECT_FLOAT_EQ(prop->position().y, 3);
    Frames(30);
    // Half a second later the draw finds it on the road: nothing placed, it drives on.
    EXPECT_NEAR(prop->position().z, 50 - 10 * 0.5f, 0.2f);
    Frames(42);
    EXPECT_FALSE(prop->activeSelf());  // 1.2 s on the road
    // The attempt at 1.5 s places it afresh.
    Frames(18);
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_NEAR(prop->position().z, 50, 0.2f);
}

TEST_F(UnLado, AnEmptyListPlacesNothingButKeepsTheRhythm) {
    for (const bool sinProps : {true, false}) {
        SCOPED_TRACE(sinProps ? "no props" : "no spawn points");
        SpawnProps& lado = sinProps ? Lado(0, 1, 0.5f) : Lado(1, 0, 0.5f);
        Frames(60);
        EXPECT_EQ(EnElCamino(), 0);
        EXPECT_THAT(Warnings(), ::testing::ElementsAre(::testing::HasSubstr("'Lado'")));  // once, not every attempt
        EXPECT_EQ(E().routineCount(), 1u);  // the next attempt is still pending
        // The list filled in, the next attempt places.
        if (sinProps) {
            engine::Object* prop = E().CreateObject("Nuevo");
            prop->AddComponent<MoverProp>()->TiempoParaDesactivar = 5;
            prop->SetActive(false);
            lado.Props.push_back(prop);
        } else {
            lado.SpawnPoint.push_back(E().CreateObject("Punto"));
        }
        Frames(30);
        EXPECT_EQ(EnElCamino(), 1);
    }
}

TEST_F(UnLado, NoTimeBetweenAttemptsPlacesOnceAndWaitsToBeAsked) {
    for (const float cada : {0.0f, -1.0f}) {
        SCOPED_TRACE(cada);
        SpawnProps& lado = Lado(3, 2, cada);
        EXPECT_EQ(EnElCamino(), 1);
        EXPECT_THAT(Warnings(), ::testing::ElementsAre(::testing::HasSubstr("TiempoParaSpawnear")));
        EXPECT_EQ(E().routineCount(), 1u);  // only the placed prop's own clock
        Frames(120);
        EXPECT_EQ(EnElCamino(), 0);
        EXPECT_EQ(E().routineCount(), 0u);
        lado.DefinirProp();  // as the quality setting asks
        EXPECT_EQ(EnElCamino(), 1);
    }
}

// The real race: quality 0 clears both sides at once, 1 brings them back.
class PropsDeLaCarrera : public GameTest {
protected:
    void ALaCarrera() {
        Launch(3);
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
            "press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\n"
            "press GMComprarAuto\npress GMIniciarJuego\nframes 2\nseconds 8");
    }
    // Roadside props on the road, by side.
    std::pair<int, int> EnElCamino() {
        std::pair<int, int> n{0, 0};
        E().ForEachObject([&](engine::Object* o) {
            if (o->GetComponent<MoverProp>() && o->activeInHierarchy()) (o->position().x < 0 ? n.first : n.second) += 1;
            return false;
        });
        return n;
    }
};

TEST_F(PropsDeLaCarrera, QualityZeroClearsTheRoadsideAndOneBringsItBack) {
    ALaCarrera();
    Run("seconds 10");
    auto [izquierda, derecha] = EnElCamino();
    EXPECT_GT(izquierda, 5);
    EXPECT_GT(derecha, 5);
    Run("press ActivarPanelPausa\npress GMCambiarLosGraficos 0");
    EXPECT_EQ(EnElCamino(), std::make_pair(0, 0));
    Run("press ContinaurJuego\nseconds 5");
    EXPECT_EQ(EnElCamino(), std::make_pair(0, 0));  // and no new ones
    Run("press ActivarPanelPausa\npress GMCambiarLosGraficos 1");
    std::tie(izquierda, derecha) = EnElCamino();
    EXPECT_LE(izquierda, 1);
    EXPECT_LE(derecha, 1);
    EXPECT_GE(izquierda + derecha, 1);
    Run("press ContinaurJuego\nseconds 5");
    std::tie(izquierda, derecha) = EnElCamino();
    EXPECT_GT(izquierda, 3);
    EXPECT_GT(derecha, 3);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(PropsDeLaCarrera, TheStartAreaWaitsForTheStartThenDriftsAwayForGood) {
    Launch(3);
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\n"
        "press GMComprarAuto\npress GMIniciarJuego\nframes 2\nseconds 7.5");
    engine::Object* salida = E().Find("Salida");
    ASSERT_NE(salida, nullptr);
    EXPECT_FLOAT_EQ(salida->position().z, 0);  // still through the countdown
    Run("seconds 1.5");
    EXPECT_TRUE(salida->activeSelf());
    const auto* principales = salida->GetComponent<PropsPrincipales>();
    EXPECT_NEAR(salida->position().z, -principales->speed, 0.5f);  // a second of the race
    Run("seconds " + std::to_string(principales->TiempoParaDesactivar - 1.1f));
    EXPECT_TRUE(salida->activeSelf());
    Run("seconds 0.2");
    EXPECT_FALSE(salida->activeSelf());
    Run("seconds 60");
    EXPECT_FALSE(salida->activeSelf());
}

}  // namespace
}  // namespace prueba

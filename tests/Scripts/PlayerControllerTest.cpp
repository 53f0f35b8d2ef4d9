// The player's car on its five lanes.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include "Scripts/Player/PlayerController.h"
#include "Scripts/Registro.h"
#include "Scripts/SoundsManager/SoundsManager.h"

namespace prueba {
namespace {

class Carriles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProcesoNuevo();
        RegistrarComponentesDelJuego();
        WriteFile("templates/Cuerpo.json", R"({"name": "Cuerpo", "components": [{"type": "MeshRenderer", "shape": "car:3"}]})");
    }
    PlayerController* Start(float slide, int lane = 1) {
        WriteScene("Uno", R"(
          {"name": "Player", "position": [0, 0.2, 0], "components": [{"type": "PlayerController",
             "VelocidadDeMovimiento": )" + std::to_string(slide) + R"(, "posicionInicial": )" + std::to_string(lane) + R"(,
             "NumeroDeAuto": ["template:Cuerpo"], "NombreJugadorText": "@Player/Nombre"}],
           "children": [{"name": "Nombre", "components": [{"type": "Label3D"}]}]},
          {"name": "CameraPoint", "tag": "CameraPoint", "position": [0, 2, -5]},
          {"name": "Sonidos", "components": [{"type": "SoundsManager", "SonidoMoverse": "@Sonidos/Moverse"}],
           "children": [{"name": "Moverse", "components": [{"type": "AudioSource", "clip": "moverse"}]}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScript", "ApodoPlayer1Text": "@Canvas/Apodo"}],
           "children": [{"name": "Apodo", "components": [{"type": "UiRect"}, {"type": "Label", "text": "Lía"}]}]})");
        EXPECT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
        return PlayerController::playerController.get();
    }
    engine::Object& Car() { return *E().Find("Player"); }
};

TEST_F(Carriles, StartPutsTheCarOnItsLaneTakesTheCameraPointAndTheNickname) {
    PlayerController* p = Start(0.2f, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->carril(), 3);
    EXPECT_FLOAT_EQ(Car().position().x, 1.7f);
    EXPECT_FLOAT_EQ(Car().position().y, 0.2f);
    EXPECT_EQ(E().FindWithTag("CameraPoint")->parent(), &Car());
    EXPECT_EQ(E().Find("Player/Nombre")->GetComponent<engine::Label3D>()->text, "Lía");
}

TEST_F(Carriles, TwoQuickPressesEndOnTheLaterLane) {
    PlayerController* p = Start(0.2f, 1);
    E().Find("Canvas")->GetComponent<CanvasScript>()->PlayerControllerMoverDerecha();
    Frames(2);
    E().Find("Canvas")->GetComponent<CanvasScript>()->PlayerControllerMoverDerecha();
    EXPECT_EQ(p->carril(), 3);  // at once, while still sliding
    Frames(30);
    EXPECT_FLOAT_EQ(Car().position().x, 1.7f);
    EXPECT_EQ(E().audio().TakePlayed(), (std::vector<std::string>{"Moverse", "Moverse"}));
}

TEST_F(Carriles, TheOutermostLaneStaysButTheSoundStillPlays) {
    struct Case {
        int lane;
        bool right;
    };
    for (const Case c : {Case{0, false}, Case{4, true}}) {
        SCOPED_TRACE(c.lane);
        PlayerController* p = Start(0.2f, c.lane);
        E().audio().TakePlayed();
        const std::size_t routines = E().routineCount();
        auto* canvas = CanvasScript::canvasScript.get();
        c.right ? canvas->PlayerControllerMoverDerecha() : canvas->PlayerControllerMoverIzquerda();
        EXPECT_EQ(p->carril(), c.lane);
        EXPECT_EQ(E().routineCount(), routines);  // no slide started
        EXPECT_EQ(E().audio().TakePlayed().size(), 1u);
    }
}

TEST_F(Carriles, ASlideOfNoTimeLandsAtOnce) {
    PlayerController* p = Start(0.0f, 2);
    p->MoverIzquerda();
    EXPECT_FLOAT_EQ(Car().position().x, -1.8f);  // before any frame
    EXPECT_EQ(E().routineCount(), 0u);
}

TEST_F(Carriles, TheSwayDriftsWhilePausedAndTheResumePutsZBack) {
    PlayerController* p = Start(0.2f, 2);
    Frames(120);
    E().SetTimeScale(0);
    const float z = Car().position().z;
    Frames(200);
    // Paused, the offset stays as it was but is still added every frame.
    const auto f = E().Find("Player")->GetComponent<PlayerController>()->type().Field("oscilacionZ");
    const float offset = *static_cast<float*>(f->address(p));
    EXPECT_NEAR(Car().position().z, z + 200 * offset, 1e-4f);
    p->TeleportAlDespausar();
    EXPECT_EQ(Car().position().z, 0.0f);
    EXPECT_FLOAT_EQ(Car().position().x, -0.05f);
}

TEST_F(Carriles, TheBodyIsACopyOfTheChosenTemplateScaledOnTheCar) {
    PlayerController* p = Start(0.2f, 2);
    p->DefinirCarroceria(0);
    engine::Object* body = E().Find("Player/Cuerpo");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->lossyScale().x, 0.8f, 1e-6f);
    EXPECT_EQ(body->position(), Car().position());
    p->DefinirCarroceria(7);  // no such body: a set-up error in the log
    EXPECT_EQ(ErrorLines().size(), 1u);
}

}  // namespace
}  // namespace prueba

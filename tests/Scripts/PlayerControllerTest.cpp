// SPDX-License-Identifier: MIT
// The player's car on its five lanes.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Player/PlayerController.h"
#include "Scripts/Registro.h"
#include "Scripts/SoundsManager/SoundsManager.h"

namespace prueba {
namespace {

// Sets the player's car in a small scene written by the test and checks its lane changes, its sway
// along the road and its body. SetUp registers the game's components and writes the body template
// first, because the scene that Start writes and loads names both. Moves go through CanvasScript
// or straight to PlayerController: carril() gives the new lane at once, while the x position
// follows during the slide. The canvas, the sound source and the camera point are in the scene
// because the controller works with them when it starts or moves.
class Carriles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
        WriteFile("templates/Cuerpo.json",
                  R"({"name": "Cuerpo", "components": [{"type": "MeshRenderer", "shape": "car:3"}]})");
    }
    // The slide is a duration, so 0 means landing at once. One frame runs after the load, so the
    // car is already on its lane when this returns. A further Start loads the scene anew; take the
    // returned pointer again each time.
    PlayerController* Start(float slide, int lane = 1) {
        WriteScene("Uno",
                   R"(
          {"name": "Player", "position": [0, 0.2, 0], "components": [{"type": "PlayerController",
             "VelocidadDeMovimiento": )" +
                       std::to_string(slide) + R"(, "posicionInicial": )" + std::to_string(lane) + R"(,
             "NumeroDeAuto": ["template:Cuerpo"], "NombreJugadorText": "@Player/Nombre"}],
           "children": [{"name": "Nombre", "components": [{"type": "Label3D"}]}]},
          {"name": "CameraPoint", "tag": "CameraPoint", "position": [0, 2, -5]},
          {"name": "Sonidos", "components": [{"type": "SoundsManager", "SonidoMoverse": "@Sonidos/Moverse"}],
           "children": [{"name": "Moverse", "components": [{"type": "AudioSource", "clip": "moverse"}]}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScript", "ApodoPlayer1Text": "@Canvas/Apodo"}],
           "children": [{"name": "Apodo", "components": [{"type": "UiRect"}, {"type": "Label", "text": "Lía"}]},
                        {"name": "PanelPausa", "active": false}, {"name": "FondoPausaOffline", "active": false}]})");
        EXPECT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
        return PlayerController::De(E()).playerController.get();
    }
    engine::Object& Car() { return *E().Find("Player"); }
};

TEST_F(Carriles, StartPutsTheCarOnItsLaneTakesTheCameraPointAndTheNickname) {
    PlayerController* p = Start(0.2f, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->carril(), 3);
    // Lanes lie 1.75 apart around -0.05, the middle lane 2, so lane 3 is at -0.05 + 1.75 = 1.7.
    EXPECT_FLOAT_EQ(Car().position().x, 1.7f);
    EXPECT_FLOAT_EQ(Car().position().y, 0.2f);
    // As a child of the car, the camera point moves along with it.
    EXPECT_EQ(E().FindWithTag("CameraPoint")->parent(), &Car());
    EXPECT_EQ(E().Find("Player/Nombre")->GetComponent<engine::Label3D>()->text, "Lía");
}

TEST_F(Carriles, TwoQuickPressesEndOnTheLaterLane) {
    PlayerController* p = Start(0.2f, 1);
    E().Find("Canvas")->GetComponent<CanvasScript>()->PlayerControllerMoverDerecha();
    Frames(2);
    // Two frames are too few to finish the first slide. The second press counts from the lane
    // already chosen, not from where the car is, so 1 becomes 2 and then 3.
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
        // Drops whatever was played so far, so the count at the end belongs to this one press.
        E().audio().TakePlayed();
        const std::size_t routines = E().routineCount();
        auto* canvas = CanvasScript::De(E()).canvasScript.get();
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
    // No slide is left running, and the sway needs no routine of its own.
    EXPECT_EQ(E().routineCount(), 0u);
}

// How far the car moves along the road in each of `n` frames.
std::vector<float> PasosEnZ(engine::Engine& e, engine::Object& car, int n) {
    std::vector<float> pasos;
    float z = car.position().z;
    for (int i = 0; i < n; ++i) {
        e.Frame();
        // Each step is measured from the frame before, so a steady drift gives equal steps and a
        // sway gives changing ones.
        pasos.push_back(car.position().z - z);
        z = car.position().z;
    }
    return pasos;
}

TEST_F(Carriles, TheCarSwaysGentlyDriftsWhilePausedAndTheResumePutsItBack) {
    Start(0.2f, 2);
    // Running: the car moves by the sway offset each frame, never more than 0.005; the
    // offset turns by at most 0.035 a second, and heads back within 1.25 s (0.01 at the
    // slowest rate, 0.008 a second).
    const std::vector<float> corriendo = PasosEnZ(E(), Car(), 600);
    const auto [menor, mayor] = std::minmax_element(corriendo.begin(), corriendo.end());
    EXPECT_GE(*menor, -0.005f - 1e-6f);
    EXPECT_LE(*mayor, 0.005f + 1e-6f);
    EXPECT_GT(*mayor - *menor, 0.004f);  // it does sway, both ways
    // giro becomes the largest change between two neighbouring steps, and rachaMayor the longest
    // run of changes in one direction.
    float giro = 0;
    int racha = 0, rachaMayor = 0, sentido = 0;
    for (std::size_t i = 1; i < corriendo.size(); ++i) {
        const float d = corriendo[i] - corriendo[i - 1];
        giro = std::max(giro, std::fabs(d));
        // Two equal steps keep the earlier direction, so a flat stretch lengthens the run instead
        // of ending it: changes of +, +, 0, - give runs of 1, 2, 3, 1.
        const int s = d > 0 ? 1 : d < 0 ? -1 : sentido;
        racha = s == sentido ? racha + 1 : 1;
        sentido = s;
        rachaMayor = std::max(rachaMayor, racha);
    }
    // The rate per second is divided by 60 frames; the small extra allows for float rounding of
    // the positions.
    EXPECT_LE(giro, 0.035f / 60 + 2e-6f);
    // 1.25 s are 75 frames, and five more are allowed.
    EXPECT_LE(rachaMayor, 80);
    EXPECT_FLOAT_EQ(Car().position().x, -0.05f);  // forwards and backwards only

    // Paused: the offset holds, and the car keeps drifting by it every frame.
    CanvasScript::De(E()).canvasScript->ActivarPanelPausa();
    ASSERT_EQ(E().timeScale(), 0);
    const float deriva = corriendo.back();
    // A car that stood still would also pass the check below, so the offset held must not be 0.
    ASSERT_NE(deriva, 0.0f);
    for (float paso : PasosEnZ(E(), Car(), 200)) EXPECT_NEAR(paso, deriva, 1e-6f);

    // The resume puts the car back on its lane at z = 0, and the sway goes on from there.
    CanvasScript::De(E()).canvasScript->ContinaurJuego();
    EXPECT_EQ(Car().position(), (engine::Vec3{-0.05f, 0.2f, 0}));
    const std::vector<float> despues = PasosEnZ(E(), Car(), 120);
    // Steps that differ show the offset turning again; during the pause they were all alike.
    EXPECT_NE(*std::min_element(despues.begin(), despues.end()), *std::max_element(despues.begin(), despues.end()));
}

TEST_F(Carriles, TheBodyIsACopyOfTheChosenTemplateScaledOnTheCar) {
    PlayerController* p = Start(0.2f, 2);
    p->DefinirCarroceria(0);
    engine::Object* body = E().Find("Player/Cuerpo");
    ASSERT_NE(body, nullptr);
    // The scale is taken through all parents, so it is the size the body really has on the car.
    EXPECT_NEAR(body->lossyScale().x, 0.8f, 1e-6f);
    EXPECT_EQ(body->position(), Car().position());
    p->DefinirCarroceria(7);  // no such body: a set-up error in the log
    // The scene lists a single body, so 0 is the only valid index. One error in all also shows
    // that the valid call above logged none.
    EXPECT_EQ(ErrorLines().size(), 1u);
}

}  // namespace
}  // namespace prueba

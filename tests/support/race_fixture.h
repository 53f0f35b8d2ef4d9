// SPDX-License-Identifier: MIT
#pragma once
// A local race under way on the real scenes, the countdown over and the lane buttons
// live, with a road that a test can clear and put its own obstacles on.
#include "tests/support/game_fixture.h"

#include <string>

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Obstaculos/SpawnObstaculos.h"
#include "Scripts/Player/PlayerController.h"
#include "engine/audio.h"
#include "engine/physics.h"

namespace prueba {

class RaceTest : public GameTest {
protected:
    // The race scene open, its countdown under way.
    void EnterRace(std::uint64_t seed = 1) {
        Launch(seed);
        Run("frames 1\n"
            "press SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
            "press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\n"
            "press MostrarAuto 0\npress GMComprarAuto\npress GMIniciarJuego\n"
            "frames 2");
        ASSERT_EQ(E().sceneName(), "Juego");
    }
    void StartRace(std::uint64_t seed = 1) {
        EnterRace(seed);
        Run("seconds 8");
        ASSERT_TRUE(Canvas().PanelControles->activeInHierarchy());
        E().audio().TakePlayed();
    }

    CanvasScript& Canvas() { return *CanvasScript::De(E()).canvasScript.get(); }
    PlayerController& Player() { return *PlayerController::De(E()).playerController.get(); }
    SpawnObstaculos& Spawner() { return *SpawnObstaculos::De(E()).spawnObstaculos.get(); }
    engine::Object& Named(const std::string& path) {
        engine::Object* o = E().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    // Nothing comes down the road any more but what the test puts there.
    void ClearRoad() {
        Spawner().StopAllRoutines();  // no more spawn attempts; a block can still run
        for (const auto& o : Spawner().Obstaculos) o->SetActive(false);
    }
    // Puts that obstacle on the road in the car's lane, `ahead` metres in front of it.
    engine::Object& Place(const std::string& name, float ahead) {
        engine::Object& o = Named(name);
        const engine::Vec3 car = Named("Player").position();
        o.SetPosition({car.x, o.position().y, car.z + ahead});
        o.SetActive(true);
        return o;
    }
    std::vector<std::string> Sounds() { return E().audio().TakePlayed(); }
    std::string Text(const engine::Ref<engine::Label>& label) { return label->text; }
    bool Shown(const engine::Ref<engine::Label>& label) { return label->object().activeInHierarchy(); }
};

}  // namespace prueba

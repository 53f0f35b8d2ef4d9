// SPDX-License-Identifier: MIT
#pragma once
// Puts the race's obstacles on the road, one attempt at a steady rhythm, from a fixed set
// reused by activation; and blocks the rivals' controls by moving the obstacles to a
// layer the rivals do not sense.
#include <vector>

#include "engine/engine.h"

class SpawnObstaculos : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<SpawnObstaculos> spawnObstaculos;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    std::vector<engine::Ref<engine::Object>> SpawnPoint;
    std::vector<engine::Ref<engine::Object>> Obstaculos;
    float TiempoParaSpawnear = 0;
    std::int32_t NumeroSpawnPoint = 0;
    std::int32_t NumeroObstaculo = 0;

private:
    engine::RoutineHandle CorutineCambiarSpawnPoint;
    engine::RoutineHandle CoroutineReactivarControles;

public:
    float TiempoDesactivarControles = 0;

    static void Describe(engine::TypeBuilder<SpawnObstaculos>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void DefinirObstaculo();
    engine::Routine CambiarSpawnPoint();
    void DesactivarControles();
    engine::Routine ReactivarControles();

    static constexpr const char* kTextoBloqueo = "Controles Enemigos Desactivados: ";
    // The shortest time between two attempts when the scene asks for none at all.
    static constexpr float kEsperaMinima = 0.5f;

private:
    void PonerCapa(int capa);
    void TerminarBloqueo();
    int capaObstaculo = 0;
    bool bloqueoEnCurso = false;
    bool avisoSinLista = false;
    bool avisoSinEspera = false;
};

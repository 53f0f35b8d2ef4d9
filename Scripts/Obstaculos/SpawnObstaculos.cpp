// SPDX-License-Identifier: MIT
#include "Scripts/Obstaculos/SpawnObstaculos.h"
#include "Scripts/Faltante.h"

#include <algorithm>

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Espera.h"
#include "engine/log.h"
#include "engine/random.h"

void SpawnObstaculos::Describe(engine::TypeBuilder<SpawnObstaculos>& t) {
    t.slot(&Juego::spawnObstaculos);
    t.field("SpawnPoint", &SpawnObstaculos::SpawnPoint);
    t.field("Obstaculos", &SpawnObstaculos::Obstaculos);
    t.field("TiempoParaSpawnear", &SpawnObstaculos::TiempoParaSpawnear);
    t.field("NumeroSpawnPoint", &SpawnObstaculos::NumeroSpawnPoint);
    t.field("NumeroObstaculo", &SpawnObstaculos::NumeroObstaculo);
    t.field("TiempoDesactivarControles", &SpawnObstaculos::TiempoDesactivarControles);
    t.method("DefinirObstaculo", &SpawnObstaculos::DefinirObstaculo);
    t.method("DesactivarControles", &SpawnObstaculos::DesactivarControles);
    t.routine("CambiarSpawnPoint", &SpawnObstaculos::CambiarSpawnPoint);
    t.routine("ReactivarControles", &SpawnObstaculos::ReactivarControles);
}

// The obstacles leave their parent and become objects of their own on the road.
void SpawnObstaculos::OnCreate() {
    De(engine()).spawnObstaculos = this;
    capaObstaculo = engine().project().LayerFromName("Obstaculo");
    if (capaObstaculo < 0) {
        Avisar(*this, "the project has no layer \"Obstaculo\"");
        capaObstaculo = 0;
    }
    for (const auto& o : Obstaculos)
        if (auto* obstaculo = o.get()) obstaculo->SetParent(nullptr, true);
}

void SpawnObstaculos::OnStart() {
    DefinirObstaculo();
}

// Switched off when a rival wins: the spawn timer stops with it, and a block of the
// rivals' controls that was counting down ends at once instead of staying on screen.
void SpawnObstaculos::OnDisable() {
    if (bloqueoEnCurso) TerminarBloqueo();
}

// One attempt: an obstacle already on the road means nothing is placed this time. The
// timer always starts again, so there is one attempt every TiempoParaSpawnear seconds.
void SpawnObstaculos::DefinirObstaculo() {
    if (Obstaculos.empty() || SpawnPoint.empty()) {
        if (!avisoSinLista)
            Advertir(*this,
                     std::string(Obstaculos.empty() ? "no obstacles" : "no spawn points") +
                         " to place; nothing comes down the road");
        avisoSinLista = true;
    } else {
        NumeroObstaculo = engine().random().Range(0, static_cast<std::int32_t>(Obstaculos.size()));
        engine::Object* obstaculo = Obstaculos[static_cast<std::size_t>(NumeroObstaculo)].get();
        if (!obstaculo) {
            Avisar(*this, "obstacle " + std::to_string(NumeroObstaculo) + " is gone");
        } else if (!obstaculo->activeInHierarchy()) {
            NumeroSpawnPoint = engine().random().Range(0, static_cast<std::int32_t>(SpawnPoint.size()));
            if (engine::Object* punto = SpawnPoint[static_cast<std::size_t>(NumeroSpawnPoint)].get()) {
                const engine::Vec3 donde = punto->position();
                obstaculo->SetPosition({donde.x, obstaculo->position().y, donde.z});
                obstaculo->SetActive(true);
            } else {
                Avisar(*this, "spawn point " + std::to_string(NumeroSpawnPoint) + " is gone");
            }
        }
    }
    StopRoutine(CorutineCambiarSpawnPoint);
    CorutineCambiarSpawnPoint = StartRoutine(CambiarSpawnPoint());
}

engine::Routine SpawnObstaculos::CambiarSpawnPoint() {
    co_await engine::Wait(
        EsperaConPiso(*this, "TiempoParaSpawnear", TiempoParaSpawnear, kEsperaMinima, "an attempt", avisoSinEspera));
    DefinirObstaculo();
}

// While the block runs, the obstacles lie on the default layer, which the rivals' sensing
// does not meet; their damaging parts keep their own layer and still hurt.
void SpawnObstaculos::DesactivarControles() {
    // Once a rival has won the spawner is off, its countdown could not run and the label
    // would stand for good; nothing more comes down the road for the rivals to dodge.
    if (!IsActiveAndEnabled()) {
        Advertir(*this, "the race is over for the obstacles; the rivals' controls are not blocked");
        return;
    }
    StopRoutine(CoroutineReactivarControles);
    PonerCapa(0);
    bloqueoEnCurso = true;
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get()) {
        Mostrar(engine(), canvas->ControlesEnemigosDesactovadosText, true);
        PonerTexto(engine(), canvas->ControlesEnemigosDesactovadosText,
                   kTextoBloqueo + NumeroGeneral(TiempoDesactivarControles));
    }
    CoroutineReactivarControles = StartRoutine(ReactivarControles());
}

engine::Routine SpawnObstaculos::ReactivarControles() {
    float quedan = TiempoDesactivarControles;
    while (quedan > 0) {
        co_await engine::Wait(1.0f);
        quedan -= 1;
        if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get())
            PonerTexto(engine(), canvas->ControlesEnemigosDesactovadosText,
                       kTextoBloqueo + NumeroRedondeado(std::max(quedan, 0.0f)));
    }
    TerminarBloqueo();
}

void SpawnObstaculos::TerminarBloqueo() {
    bloqueoEnCurso = false;
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get())
        Mostrar(engine(), canvas->ControlesEnemigosDesactovadosText, false);
    PonerCapa(capaObstaculo);
}

// Only the obstacle objects themselves: their children keep their layers.
void SpawnObstaculos::PonerCapa(int capa) {
    for (const auto& o : Obstaculos)
        if (auto* obstaculo = o.get()) obstaculo->SetLayer(capa);
}

// SPDX-License-Identifier: MIT
#include "Scripts/Caja/SpawnCajas.h"
#include "Scripts/Faltante.h"

#include <algorithm>
#include <string>

#include "Scripts/Espera.h"
#include "engine/log.h"

void SpawnCajas::Describe(engine::TypeBuilder<SpawnCajas>& t) {
    t.field("TiempoDeSpawn", &SpawnCajas::TiempoDeSpawn);
    t.field("SpawnPoints", &SpawnCajas::SpawnPoints);
    t.field("Cajas", &SpawnCajas::Cajas);
    t.routine("TiempoAparecerCajas", &SpawnCajas::TiempoAparecerCajas);
}

// The boxes leave the spawner for the road, so that they no longer move with it.
void SpawnCajas::OnCreate() {
    for (const auto& c : Cajas)
        if (auto* caja = c.get()) caja->SetParent(nullptr, true);
}

void SpawnCajas::OnStart() {
    StartRoutine(TiempoAparecerCajas());
}

// The first wave waits too: no box is on the road at the start.
engine::Routine SpawnCajas::TiempoAparecerCajas() {
    for (;;) {
        co_await engine::Wait(
            EsperaConPiso(*this, "TiempoDeSpawn", TiempoDeSpawn, kEsperaMinima, "a wave", avisoSinEspera));
        Oleada();
    }
}

// A box still on the road from the last wave only goes back to its spawn point: its
// lifetime runs on and a dark one stays dark.
void SpawnCajas::Oleada() {
    const std::size_t cuantas = std::min(SpawnPoints.size(), Cajas.size());
    if (cuantas < SpawnPoints.size() && !avisoFaltanCajas) {
        Avisar(*this,
               std::to_string(SpawnPoints.size()) + " spawn points but " + std::to_string(Cajas.size()) +
                   " boxes; the points past " + std::to_string(Cajas.size()) + " stay empty");
        avisoFaltanCajas = true;
    }
    for (std::size_t i = 0; i < cuantas; ++i) {
        engine::Object* punto = SpawnPoints[i].get();
        engine::Object* caja = Cajas[i].get();
        if (!punto || !caja) {
            Avisar(*this, std::string(punto ? "box " : "spawn point ") + std::to_string(i) + " is gone");
            continue;
        }
        caja->SetPosition(punto->position());
        caja->SetRotation(engine::Quat::Identity());
        caja->SetActive(true);
    }
}

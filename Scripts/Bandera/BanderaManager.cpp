// SPDX-License-Identifier: MIT
#include "Scripts/Bandera/BanderaManager.h"
#include "Scripts/Faltante.h"

#include <algorithm>

#include "Scripts/Bandera/BanderaScript.h"
#include "engine/log.h"

// Brings out the finish flag after a set time and tells how much of the race is left. The routine
// started in OnStart switches the flag on, while a separate per-frame count feeds TiempoRestante.
void BanderaManager::Describe(engine::TypeBuilder<BanderaManager>& t) {
    t.field("DuracionCarrera", &BanderaManager::DuracionCarrera);
    t.field("Bandera", &BanderaManager::Bandera);
    t.routine("ActivarBandera", &BanderaManager::ActivarBandera);
}

void BanderaManager::OnStart() {
    if (!Bandera) {
        Avisar(*this, "no flag to show; the race has no finish");
        return;
    }
    StartRoutine(ActivarBandera());
    // A flag at depth 30 with speed 10 needs 3 seconds; one already past the line needs 0. The
    // speed test prevents a division by zero.
    if (const auto* b = Bandera->GetComponent<BanderaScript>(); b && b->speed > 0)
        llegada = std::max(0.0f, Bandera->position().z) / b->speed;
    // The flag waits in the scene under its manager; on the road it goes its own way.
    Bandera->SetParent(nullptr, true);
}

engine::Routine BanderaManager::ActivarBandera() {
    co_await engine::Wait(DuracionCarrera);
    if (engine::Object* bandera = Bandera.get()) bandera->SetActive(true);
}

void BanderaManager::OnFrame() {
    transcurrido += engine().deltaTime();
}

float BanderaManager::TiempoRestante() const {
    // With a duration of 60 and 3 seconds of travel, 50 seconds in leaves 13; from 63 on it stays
    // at 0.
    return std::max(0.0f, DuracionCarrera + llegada - transcurrido);
}

// SPDX-License-Identifier: MIT
#include "Scripts/Obstaculos/MovimientoObstaculo.h"
#include "Scripts/Faltante.h"

#include "engine/log.h"

// Moves an obstacle along negative Z and deactivates it after a delay that starts at each
// enabling. The box collider found in OnCreate is the state that DeteccionDeEscudo and OnEnable
// share.
void MovimientoObstaculo::Describe(engine::TypeBuilder<MovimientoObstaculo>& t) {
    t.field("TiempoParaDesactivar", &MovimientoObstaculo::TiempoParaDesactivar);
    t.field("speed", &MovimientoObstaculo::speed);
    t.method("DeteccionDeEscudo", &MovimientoObstaculo::DeteccionDeEscudo);
    t.routine("TiempoDesactivar", &MovimientoObstaculo::TiempoDesactivar);
}

// A missing collider is only reported: the obstacle still moves and times out.
void MovimientoObstaculo::OnCreate() {
    boxCollider = GetComponent<engine::BoxCollider>();
    if (!boxCollider) Avisar(*this, "the obstacle '" + object().name() + "' has no box collider");
}

// A collider the shield switched off comes back each time the obstacle is placed.
void MovimientoObstaculo::OnEnable() {
    if (auto* c = boxCollider.get()) c->SetEnabled(true);
    StartRoutine(TiempoDesactivar());
}

void MovimientoObstaculo::OnFrame() {
    object().Translate({0, 0, -speed * engine().deltaTime()});
}

engine::Routine MovimientoObstaculo::TiempoDesactivar() {
    co_await engine::Wait(TiempoParaDesactivar);
    object().SetActive(false);
}

// The object itself stays active and keeps moving until its timer ends; only the collider goes
// off.
void MovimientoObstaculo::DeteccionDeEscudo() {
    if (auto* c = boxCollider.get()) c->SetEnabled(false);
}

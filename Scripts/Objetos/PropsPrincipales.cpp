// SPDX-License-Identifier: MIT
#include "Scripts/Objetos/PropsPrincipales.h"

// Slides its object along negative Z while it is enabled and deactivates it after a delay; other
// code reaches the instance through its slot.
void PropsPrincipales::Describe(engine::TypeBuilder<PropsPrincipales>& t) {
    t.slot(&Juego::propsPrincipales);
    t.field("TiempoParaDesactivar", &PropsPrincipales::TiempoParaDesactivar);
    t.field("speed", &PropsPrincipales::speed);
    t.routine("TiempoDesactivar", &PropsPrincipales::TiempoDesactivar);
}

void PropsPrincipales::OnEnable() {
    StartRoutine(TiempoDesactivar());
}

void PropsPrincipales::OnFrame() {
    object().Translate({0, 0, -speed * engine().deltaTime()});
}

// Counts from OnEnable, so time spent disabled before that is not included.
engine::Routine PropsPrincipales::TiempoDesactivar() {
    co_await engine::Wait(TiempoParaDesactivar);
    object().SetActive(false);
}

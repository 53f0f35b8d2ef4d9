// SPDX-License-Identifier: MIT
#include "Scripts/Objetos/MoverProp.h"

// Moves its object along negative Z each frame and deactivates it TiempoParaDesactivar after each
// enabling.
void MoverProp::Describe(engine::TypeBuilder<MoverProp>& t) {
    t.field("TiempoParaDesactivar", &MoverProp::TiempoParaDesactivar);
    t.field("speed", &MoverProp::speed);
    t.routine("TiempoDesactivar", &MoverProp::TiempoDesactivar);
}

void MoverProp::OnEnable() {
    StartRoutine(TiempoDesactivar());
}

void MoverProp::OnFrame() {
    // Scaled by frame time: speed 10 with a delta of 0.02 moves it 0.2.
    object().Translate({0, 0, -speed * engine().deltaTime()});
}

engine::Routine MoverProp::TiempoDesactivar() {
    co_await engine::Wait(TiempoParaDesactivar);
    object().SetActive(false);
}

// SPDX-License-Identifier: MIT
#include "Scripts/Caja/DeteccionCajaScript.h"

#include "Scripts/Player/PlayerController.h"
#include "Scripts/SoundsManager/SoundsManager.h"

void DeteccionCajaScript::Describe(engine::TypeBuilder<DeteccionCajaScript>&) {}

// The box is told first, then the ability is drawn, then the pickup sounds.
void DeteccionCajaScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& caja = other.object();
    if (!caja.CompareTag("Caja")) return;
    caja.SendMessage("Coliciono");
    if (PlayerController* jugador = PlayerController::De(engine()).playerController.get())
        jugador->DefinirContenidoCaja();
    if (SoundsManager* sonidos = SoundsManager::De(engine()).soundsManager.get()) sonidos->PlayTomarItem();
}

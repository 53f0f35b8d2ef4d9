// SPDX-License-Identifier: MIT
#include "Scripts/Player/EscudoScript.h"
#include "Scripts/Faltante.h"

#include "Scripts/Obstaculos/MovimientoObstaculo.h"
#include "engine/log.h"

// Passes a shield contact on to the obstacle touched: objects without the Obstaculo tag are
// ignored, and a tagged one lacking MovimientoObstaculo is reported instead.
void EscudoScript::Describe(engine::TypeBuilder<EscudoScript>&) {}

void EscudoScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& tocado = other.object();
    if (!tocado.CompareTag("Obstaculo")) return;
    if (auto* obstaculo = tocado.GetComponent<MovimientoObstaculo>())
        obstaculo->DeteccionDeEscudo();
    else
        Avisar(*this, "the obstacle '" + tocado.name() + "' has no MovimientoObstaculo to switch off");
}

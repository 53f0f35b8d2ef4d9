// SPDX-License-Identifier: MIT
#include "Scripts/Player/HurtPlayer.h"
#include "Scripts/Faltante.h"

#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/log.h"

void HurtPlayer::Describe(engine::TypeBuilder<HurtPlayer>&) {}

// The obstacle goes whether the shield is up or not; the player decides what the hit does.
void HurtPlayer::OnTrigger(engine::BoxCollider& other) {
    engine::Object& dano = other.object();
    if (!dano.CompareTag("ObstaculoDano")) return;
    if (engine::Object* obstaculo = dano.parent()) {
        obstaculo->SetActive(false);
    } else {
        // A damaging part standing on its own is its own obstacle.
        Advertir(*this, "the damaging part '" + dano.name() + "' has no obstacle above it; it leaves the road alone");
        dano.SetActive(false);
    }
    if (RegistroDeCarrera* registro = RegistroActual(engine())) ++registro->golpesAlPlayer;
    if (PlayerController* jugador = PlayerController::De(engine()).playerController.get())
        jugador->PlayerComprobarChoque();
    if (SoundsManager* sonidos = SoundsManager::De(engine()).soundsManager.get()) sonidos->PlayGolpe();
}

// SPDX-License-Identifier: MIT
#include "Scripts/Rivales/RivalesHurtBox.h"
#include "Scripts/Faltante.h"

#include <string>

#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "Scripts/Rivales/Vivo.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/log.h"

// The whole obstacle leaves the road, even when the rival's shield is up (its driver then
// only puffs smoke).
void RivalesHurtBox::OnTrigger(engine::BoxCollider& other) {
    engine::Object& dano = other.object();
    if (!dano.CompareTag("ObstaculoDano")) return;
    if (engine::Object* obstaculo = dano.parent()) {
        obstaculo->SetActive(false);
    } else {
        Advertir(*this,
                 "the damaging part '" + dano.name() + "' belongs to no obstacle; it leaves the road on its own");
        dano.SetActive(false);
    }
    // The hit goes up from the hurt box to the driver on the rival's root.
    bool golpeado = false;
    for (engine::Object* o = &object(); o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* conductor = o->GetComponent<RivalesScript>()) {
            conductor->Dano();
            golpeado = true;
        }
    }
    if (RegistroDeCarrera* registro = RegistroActual(engine())) ++registro->golpesARivales;
    if (!golpeado) Avisar(*this, "belongs to no rival driver");
    if (auto* s =
            rivales::Vivo(SoundsManagerRivales::De(engine()).soundsManagerRivales, "SoundsManagerRivales", object()))
        s->PlayGolpe();
}

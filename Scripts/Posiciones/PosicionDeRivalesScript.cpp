// SPDX-License-Identifier: MIT
#include "Scripts/Posiciones/PosicionDeRivalesScript.h"
#include "Scripts/Faltante.h"

#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "engine/log.h"

// Turns a rival's entry into a zone into a place in the race: the manager hears the number first,
// then the rival's driver keeps it, where it later steers the draw from item boxes.
void PosicionDeRivalesScript::Describe(engine::TypeBuilder<PosicionDeRivalesScript>& t) {
    t.field("NumeroDeLugar", &PosicionDeRivalesScript::NumeroDeLugar);
}

void PosicionDeRivalesScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& rival = other.object();
    if (!rival.CompareTag("Rival")) return;
    RivalesScript* conductor = rival.GetComponent<RivalesScript>();
    // A missing driver is only logged; the manager still hears a marker numbered up to 4.
    if (!conductor)
        Avisar(*this,
               "the rival '" + rival.name() + "' has no RivalesScript for marker " + std::to_string(NumeroDeLugar));
    // Marker 4 still counts as a place. Marker 5 asks the rival to fall back 4 units and leaves
    // its stored place as it was.
    if (NumeroDeLugar > kLugarMasAdelantado) {
        if (conductor) conductor->DesnitroPorIrMuyAdelnate();
        return;
    }
    // The manager of these markers stands on this one or above it.
    if (auto* manager = object().GetComponentInParent<PosicionDeRivalesManager>())
        manager->ActualizarNumeroMasAlto(NumeroDeLugar);
    else
        Avisar(*this, "no PosicionDeRivalesManager on it or above it hears marker " + std::to_string(NumeroDeLugar));
    if (conductor) conductor->NumeroDeLugarEnElQueVa = NumeroDeLugar;
}

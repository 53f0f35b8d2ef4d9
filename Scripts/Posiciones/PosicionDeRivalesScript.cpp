// SPDX-License-Identifier: MIT
#include "Scripts/Posiciones/PosicionDeRivalesScript.h"

#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "engine/log.h"

void PosicionDeRivalesScript::Describe(engine::TypeBuilder<PosicionDeRivalesScript>& t) {
    t.field("NumeroDeLugar", &PosicionDeRivalesScript::NumeroDeLugar);
}

void PosicionDeRivalesScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& rival = other.object();
    if (!rival.CompareTag("Rival")) return;
    RivalesScript* conductor = rival.GetComponent<RivalesScript>();
    if (!conductor)
        engine().log().Error("PosicionDeRivalesScript on '" + object().name() + "': the rival '" + rival.name() +
                             "' has no RivalesScript for marker " + std::to_string(NumeroDeLugar));
    if (NumeroDeLugar > kLugarMasAdelantado) {
        if (conductor) conductor->DesnitroPorIrMuyAdelnate();
        return;
    }
    // The manager of these markers stands on this one or above it.
    if (auto* manager = object().GetComponentInParent<PosicionDeRivalesManager>())
        manager->ActualizarNumeroMasAlto(NumeroDeLugar);
    else
        engine().log().Error("PosicionDeRivalesScript on '" + object().name() +
                             "': no PosicionDeRivalesManager on it or above it hears marker " +
                             std::to_string(NumeroDeLugar));
    if (conductor) conductor->NumeroDeLugarEnElQueVa = NumeroDeLugar;
}

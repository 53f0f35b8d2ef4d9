#include "Scripts/Posiciones/PosicionDeRivalesScript.h"

#include "Scripts/DatosDeRival.h"
#include "engine/log.h"

void PosicionDeRivalesScript::Describe(engine::TypeBuilder<PosicionDeRivalesScript>& t) {
    t.field("NumeroDeLugar", &PosicionDeRivalesScript::NumeroDeLugar);
}

void PosicionDeRivalesScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& rival = other.object();
    if (!rival.CompareTag("Rival")) return;
    if (NumeroDeLugar > kLugarMasAdelantado) {
        rival.SendMessage("DesnitroPorIrMuyAdelnate");
        return;
    }
    object().SendMessageUpwards("ActualizarNumeroMasAlto", NumeroDeLugar);
    if (!rival::PonerNumeroDeLugarEnElQueVa(rival, NumeroDeLugar))
        engine::Log::Error("PosicionDeRivalesScript on '" + object().name() + "': the rival '" + rival.name() +
                           "' has no driver to note marker " + std::to_string(NumeroDeLugar));
}

// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/EleccionActual.h"
#include "Scripts/Faltante.h"

#include "Scripts/Ajustes.h"
#include "Scripts/GameManager.h"
#include "engine/log.h"

// Keeps a marker object in step with one setting by polling. The first Actualizar turns the text
// in Opcion into a Cual and caches it; later calls only compare ValorActual, read live from
// GameManager or Ajustes, with Valor. Start, enable and frame callbacks all end in Actualizar, so
// no setter has to notify this component.
void EleccionActual::Describe(engine::TypeBuilder<EleccionActual>& t) {
    t.field("Opcion", &EleccionActual::Opcion);
    t.field("Valor", &EleccionActual::Valor);
    t.field("Marca", &EleccionActual::Marca);
}

// The match is exact and case-sensitive; any other text, even empty, gives Ninguna.
EleccionActual::Cual EleccionActual::Leer(const std::string& opcion) {
    if (opcion == "Modo") return Cual::Modo;
    if (opcion == "Calidad") return Cual::Calidad;
    if (opcion == "Silencio") return Cual::Silencio;
    if (opcion == "DestellosReducidos") return Cual::DestellosReducidos;
    if (opcion == "LucesConFormas") return Cual::LucesConFormas;
    if (opcion == "EscalaInterfaz") return Cual::EscalaInterfaz;
    return Cual::Ninguna;
}

// Flags become 1 or 0 so that one integer comparison serves every kind of choice.
std::int32_t EleccionActual::ValorActual(Cual cual) const {
    switch (cual) {
    case Cual::Modo: return GameManager::De(engine()).EsOnline ? 1 : 0;
    case Cual::Calidad: return GameManager::De(engine()).CalidadGrafica;
    case Cual::Silencio: return GameManager::De(engine()).Silenciar ? 1 : 0;
    case Cual::DestellosReducidos: return Ajustes::De(engine()).DestellosReducidos ? 1 : 0;
    case Cual::LucesConFormas: return Ajustes::De(engine()).LucesConFormas ? 1 : 0;
    case Cual::EscalaInterfaz: return Ajustes::De(engine()).EscalaInterfaz;
    case Cual::Ninguna: break;
    }
    return -1;
}

void EleccionActual::OnStart() {
    Actualizar();
}

void EleccionActual::Actualizar() {
    // Latched on whichever callback runs first, so a bad setup is logged once, not every frame;
    // later changes to Opcion are ignored.
    if (!leida_) {
        leida_ = true;
        cual_ = Leer(Opcion);
        if (cual_ == Cual::Ninguna) Avisar(*this, "no choice is called '" + Opcion + "'");
        if (!Marca) Avisar(*this, "no Marca to show");
    }
    engine::Object* marca = Marca.get();
    // Without the Ninguna test, a Valor of -1 would match the fallback of ValorActual.
    if (!marca || cual_ == Cual::Ninguna) return;
    const bool actual = ValorActual(cual_) == Valor;
    // With "Calidad" and Valor 2, a CalidadGrafica of 1 hides the mark and 2 shows it; SetActive
    // runs only on a change.
    if (marca->activeSelf() != actual) marca->SetActive(actual);
}

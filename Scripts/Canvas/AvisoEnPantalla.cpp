// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/AvisoEnPantalla.h"

#include "Scripts/Faltante.h"
#include "engine/log.h"

engine::Slot<AvisoEnPantalla> AvisoEnPantalla::avisoEnPantalla;

void AvisoEnPantalla::Describe(engine::TypeBuilder<AvisoEnPantalla>& t) {
    t.slot(&avisoEnPantalla);
    t.field("Panel", &AvisoEnPantalla::Panel);
    t.field("Texto", &AvisoEnPantalla::Texto);
    t.field("Duracion", &AvisoEnPantalla::Duracion);
    t.routine("TiempoOcultar", &AvisoEnPantalla::TiempoOcultar);
}

void AvisoEnPantalla::OnCreate() {
    avisoEnPantalla = this;
}

void AvisoEnPantalla::Mostrar(const std::string& texto) {
    engine::Object* panel = Panel.get();
    if (!panel) {
        AvisarFalta(&Panel);
        return;
    }
    if (auto* l = Texto.get())
        l->text = texto;
    else
        AvisarFalta(&Texto);
    panel->SetActive(true);
    StopRoutine(ocultar);
    ocultar = StartRoutine(TiempoOcultar());
}

engine::Routine AvisoEnPantalla::TiempoOcultar() {
    const double fin = engine::Motor().realTime() + Duracion;
    while (engine::Motor().realTime() < fin) co_await engine::NextFrame{};
    if (auto* panel = Panel.get()) panel->SetActive(false);
}

void Avisar(const std::string& texto) {
    if (auto* aviso = AvisoEnPantalla::avisoEnPantalla.get()) aviso->Mostrar(texto);
}

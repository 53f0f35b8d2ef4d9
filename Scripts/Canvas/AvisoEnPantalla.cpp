// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/AvisoEnPantalla.h"

#include "Scripts/Faltante.h"
#include "engine/log.h"

// Mostrar fills the label, switches the panel on and starts the routine that hides it again; the
// free function Avisar finds the component through the game-wide slot that OnCreate fills.
void AvisoEnPantalla::Describe(engine::TypeBuilder<AvisoEnPantalla>& t) {
    t.slot(&Juego::avisoEnPantalla);
    t.field("Panel", &AvisoEnPantalla::Panel);
    t.field("Texto", &AvisoEnPantalla::Texto);
    t.field("Duracion", &AvisoEnPantalla::Duracion);
    t.routine("TiempoOcultar", &AvisoEnPantalla::TiempoOcultar);
}

void AvisoEnPantalla::OnCreate() {
    De(engine()).avisoEnPantalla = this;
}

void AvisoEnPantalla::Mostrar(const std::string& texto) {
    engine::Object* panel = Panel.get();
    if (!panel) {
        AvisarFalta(engine(), &Panel);
        return;
    }
    if (auto* l = Texto.get())
        l->text = texto;
    else
        AvisarFalta(engine(), &Texto);
    panel->SetActive(true);
    // The earlier count has to stop first, or it would hide the new notice too soon: with 3
    // seconds, a text shown at second 2 would be gone after one.
    StopRoutine(ocultar);
    ocultar = StartRoutine(TiempoOcultar());
}

engine::Routine AvisoEnPantalla::TiempoOcultar() {
    const double fin = engine().realTime() + Duracion;
    while (engine().realTime() < fin) co_await engine::NextFrame{};
    if (auto* panel = Panel.get()) panel->SetActive(false);
}

void Avisar(engine::Engine& e, const std::string& texto) {
    if (auto* aviso = AvisoEnPantalla::De(e).avisoEnPantalla.get()) aviso->Mostrar(texto);
}

// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/NitroUIScript.h"

#include "Scripts/Ajustes.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Faltante.h"
#include "engine/log.h"

void NitroUIScript::Describe(engine::TypeBuilder<NitroUIScript>& t) {
    t.slot(&Juego::nitroUIScript);
    t.field("Relleno", &NitroUIScript::Relleno);
    t.field("Velocidad", &NitroUIScript::Velocidad);
    t.field("CantidadParaRestar", &NitroUIScript::CantidadParaRestar);
    t.field("BarraLlena", &NitroUIScript::BarraLlena);
    t.method("IniciarTiempoRecarga", &NitroUIScript::IniciarTiempoRecarga);
    t.method("Restar", &NitroUIScript::Restar);
    t.method("EfectoRestarRojo", &NitroUIScript::EfectoRestarRojo);
    t.method("UsarNitro", &NitroUIScript::UsarNitro);
    t.routine("TiempoRecarga", &NitroUIScript::TiempoRecarga);
    t.routine("TiempoEfectoRestarRojo", &NitroUIScript::TiempoEfectoRestarRojo);
}

engine::UiRect* NitroUIScript::RectanguloDelRelleno() {
    engine::Image* relleno = Relleno.get();
    if (!relleno) {
        AvisarFalta(engine(), &Relleno);
        return nullptr;
    }
    engine::UiRect* rect = relleno->GetComponent<engine::UiRect>();
    if (!rect) Avisar(*this, "the fill '" + relleno->object().name() + "' has no rectangle");
    return rect;
}

void NitroUIScript::Disponible(bool listo) {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    engine::Object* boton = canvas ? canvas->BotonNitro.get() : nullptr;
    engine::Animator* animador = boton ? boton->GetComponent<engine::Animator>() : nullptr;
    if (animador) {
        animador->SetBool("Disponible", listo);
    } else {
        Avisar(*this,
               std::string("the nitro button cannot show the nitro as ") + (listo ? "ready" : "spent") + ": " +
                   (!canvas      ? "there is no CanvasScript"
                        : !boton ? "there is no BotonNitro"
                                 : "BotonNitro has no Animator"));
    }
}

// One step every Velocidad seconds, from wherever the fill stands, until both the height
// and the width have reached the full mark. From empty that is 297 steps.
engine::Routine NitroUIScript::TiempoRecarga() {
    for (;;) {
        co_await engine::Wait(Velocidad);
        engine::UiRect* rect = RectanguloDelRelleno();
        if (!rect) co_return;  // a bar with no fill can never fill
        if (rect->anchoredPosition.y < kAlturaLlena) rect->anchoredPosition.y += kPaso;
        if (rect->sizeDelta.x < kAnchoLleno) rect->sizeDelta.x += kPaso;
        if (rect->anchoredPosition.y >= kAlturaLlena && rect->sizeDelta.x >= kAnchoLleno) {
            Disponible(true);
            BarraLlena = true;
            co_return;
        }
    }
}

void NitroUIScript::IniciarTiempoRecarga() {
    StartRoutine(TiempoRecarga());
}

// A full bar loses nothing on a lane change. Otherwise the charge goes down without a
// floor: a penalty just above empty leaves the fill below it, and the recharge climbs back
// from there. The recharge starts over, so the next step comes a whole Velocidad later.
void NitroUIScript::Restar() {
    if (BarraLlena) return;
    if (engine::UiRect* rect = RectanguloDelRelleno()) {
        if (rect->anchoredPosition.y > kPosicionVacia.y) rect->anchoredPosition.y -= CantidadParaRestar;
        if (rect->sizeDelta.x > kTamanoVacio.x) rect->sizeDelta.x -= CantidadParaRestar;
    }
    StopAllRoutines();
    StartRoutine(TiempoRecarga());
    EfectoRestarRojo();
}

void NitroUIScript::EfectoRestarRojo() {
    if (CoroutineTiempoEfectoRestarRojo) StopRoutine(CoroutineTiempoEfectoRestarRojo);
    CoroutineTiempoEfectoRestarRojo = StartRoutine(TiempoEfectoRestarRojo());
}

engine::Routine NitroUIScript::TiempoEfectoRestarRojo() {
    // With reduced flashing the fill keeps the colour it ends in: the bar only shrinks.
    if (engine::Image* relleno = Relleno.get())
        relleno->color = Ajustes::De(engine()).DestellosReducidos ? kVerdeDespuesDelRojo : kRojoPenalizacion;
    co_await engine::Wait(kDuracionRojo);
    if (engine::Image* relleno = Relleno.get()) relleno->color = kVerdeDespuesDelRojo;
}

// Back to empty and filling again from the start.
void NitroUIScript::UsarNitro() {
    Disponible(false);
    if (engine::UiRect* rect = RectanguloDelRelleno()) {
        rect->anchoredPosition = kPosicionVacia;
        rect->sizeDelta = kTamanoVacio;
    }
    BarraLlena = false;
    StopAllRoutines();
    StartRoutine(TiempoRecarga());
}

// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/FadeScript.h"
#include "Scripts/Faltante.h"

#include <string>

#include "engine/log.h"

// Plays the scene's cover through triggers on the Animator beside it: OnStart fires one, each call
// of Desaparece the other.
void FadeScript::Describe(engine::TypeBuilder<FadeScript>& t) {
    t.slot(&Juego::fadeScript);
    t.method("Desaparece", &FadeScript::Desaparece);
}

// The Animator is looked up here because OnStart already fires a trigger on it.
void FadeScript::OnCreate() {
    De(engine()).fadeScript = this;
    _animator = GetComponent<engine::Animator>();
}

void FadeScript::OnStart() {
    Disparar("FadeSale");
}

void FadeScript::Desaparece() {
    Disparar("FadeEntra");
}

void FadeScript::Disparar(const char* fundido) {
    if (auto* animador = _animator.get()) {
        animador->SetTrigger(fundido);
    } else {
        Avisar(*this, "has no Animator to fade with");
    }
}

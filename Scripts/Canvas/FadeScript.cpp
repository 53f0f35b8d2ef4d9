// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/FadeScript.h"
#include "Scripts/Faltante.h"

#include <string>

#include "engine/log.h"

engine::Slot<FadeScript> FadeScript::fadeScript;

void FadeScript::Describe(engine::TypeBuilder<FadeScript>& t) {
    t.slot(&fadeScript);
    t.method("Desaparece", &FadeScript::Desaparece);
}

void FadeScript::OnCreate() {
    fadeScript = this;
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

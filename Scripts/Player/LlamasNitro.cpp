// SPDX-License-Identifier: MIT
#include "Scripts/Player/LlamasNitro.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Faltante.h"

// Runs a countdown that shows, flickers and hides the flames object. OnCreate stores the full
// scale that each frame's stretch starts from, so factors never pile up. Encender sets the
// countdown; OnFrame spends it and ends through Apagar.
void LlamasNitro::Describe(engine::TypeBuilder<LlamasNitro>& t) {
    t.slot(&Juego::llamasNitro);
    t.field("Llamas", &LlamasNitro::Llamas);
    t.field("Parpadeo", &LlamasNitro::Parpadeo);
    t.field("quedan", &LlamasNitro::quedan);
    t.method("Encender", &LlamasNitro::Encender);
    t.method("Apagar", &LlamasNitro::Apagar);
}

void LlamasNitro::OnCreate() {
    De(engine()).llamasNitro = this;
    if (engine::Object* llamas = Llamas.get()) {
        escalaPlena = llamas->localScale();
        llamas->SetActive(false);
    }
}

void LlamasNitro::Encender(float segundos) {
    engine::Object* llamas = Llamas.get();
    if (!llamas) {
        AvisarFalta(engine(), &Llamas);
        return;
    }
    quedan = segundos;
    // A zero or negative time hides the flames, and OnFrame then returns at once.
    llamas->SetActive(quedan > 0);
}

void LlamasNitro::Apagar() {
    quedan = 0;
    if (engine::Object* llamas = Llamas.get()) llamas->SetActive(false);
}

// Counted in game time, so a pause holds the flames as they are.
void LlamasNitro::OnFrame() {
    if (quedan <= 0) return;
    engine::Object* llamas = Llamas.get();
    if (!llamas) return;
    quedan -= engine().deltaTime();
    if (quedan <= 0) {
        Apagar();
        return;
    }
    // Two beats that never line up, so the flicker does not read as a pulse.
    const auto t = static_cast<float>(engine().time());
    // The weights add up to 1, so vaiven stays within -1 and 1; a Parpadeo of 0.18 keeps the
    // flicker factor between 0.82 and 1.18.
    const float vaiven = 0.6f * std::sin(t * 37.0f) + 0.4f * std::sin(t * 61.0f + 1.3f);
    // With 0.25 s left the second factor is 0.25 / 0.5 = 0.5, half the length.
    const float largo = (1 + Parpadeo * vaiven) * std::min(1.0f, quedan / kApagandose);
    llamas->SetLocalScale({escalaPlena.x, escalaPlena.y, escalaPlena.z * largo});
}

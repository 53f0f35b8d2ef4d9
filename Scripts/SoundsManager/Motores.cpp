// SPDX-License-Identifier: MIT
#include "Scripts/SoundsManager/Motores.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Faltante.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"

// Turns the state of the race into pitch, grit and volume for engine sources that OnStart sets
// playing. Each OnFrame moves the cruise level toward its target, fades the nitro and hit terms,
// and combines the three into the player's speed. Nitro and Golpe only set those terms, so their
// effect is heard at the next OnFrame. AfinarRivales runs last because it builds on the cruise
// level just updated; the player's boost and hits never reach the rivals.
void Motores::Describe(engine::TypeBuilder<Motores>& t) {
    t.field("MotorJugador", &Motores::MotorJugador);
    t.field("MotoresRivales", &Motores::MotoresRivales);
    t.field("Jugador", &Motores::Jugador);
    t.field("Rivales", &Motores::Rivales);
    t.field("Carrera", &Motores::Carrera);
    t.field("velocidad", &Motores::velocidad);
    t.method("Nitro", &Motores::Nitro);
    t.method("Golpe", &Motores::Golpe);
}

// Idling at 0 gives -0.25, clamped to 0; cruising at 1 gives 0.45; the top is reached near speed
// 1.79.
float Motores::AsperezaDe(float velocidad) {
    return std::clamp(0.1f + 0.7f * (velocidad - 0.5f), 0.0f, 1.0f);
}

void Motores::OnStart() {
    if (auto* m = MotorJugador.get())
        m->Play();
    else
        AvisarFalta(engine(), &MotorJugador);
    // The rivals' engines start silent and find their level as their cars appear.
    for (const Fuente& f : MotoresRivales)
        if (auto* m = f.get()) {
            m->volume = 0;
            m->Play();
        }
}

// Set, not added: a second nitro restarts the boost at 0.45 instead of stacking.
void Motores::Nitro() {
    empuje = kEmpujeNitro;
}

// A hit also cancels a running boost; at full cruise the speed drops to about 0.45 and then
// recovers.
void Motores::Golpe() {
    golpe = kCaidaGolpe;
    empuje = 0;
}

void Motores::OnFrame() {
    const float dt = engine().deltaTime();
    const engine::Object* carrera = Carrera.get();
    const float objetivo = carrera && carrera->activeInHierarchy() ? 1.0f : 0.0f;
    // Written as a negated equality so that the initial NaN gets in on the first step.
    if (!(dt == pasoFactores)) {
        pasoFactores = dt;
        // Exponential factors make the fades independent of step length: after 0.8 s the cruise
        // has closed about 63% of its gap.
        acercaCrucero = 1 - std::exp(-dt / 0.8f);
        quedaEmpuje = std::exp(-dt / 1.5f);
        quedaGolpe = std::exp(-dt / 0.9f);
    }
    crucero += (objetivo - crucero) * acercaCrucero;
    empuje *= quedaEmpuje;
    golpe *= quedaGolpe;
    // A hit taken while idling would otherwise give a negative speed.
    velocidad = std::max(0.0f, crucero + empuje - golpe);
    if (auto* m = MotorJugador.get()) {
        m->pitch = TonoDe(velocidad);
        m->grit = AsperezaDe(velocidad);
        m->volume = kVolumenJugador;
        m->Tune();
    }
    AfinarRivales(dt);
}

void Motores::AfinarRivales(float dt) {
    const RivalesManager* rivales = Rivales.get();
    const engine::Object* jugador = Jugador.get();
    const std::vector<engine::Ref<engine::Object>>* autos = rivales && jugador ? &rivales->instanciasRivales : nullptr;
    // The player's place, read once for the field: tuning an engine moves no car.
    const engine::Vec3 yo = autos ? jugador->position() : engine::Vec3{};
    // Source i, car i and history slot i belong together; sources beyond the history arrays keep
    // the zero volume from OnStart.
    const std::size_t cuantos = std::min(MotoresRivales.size(), zAnterior.size());
    for (std::size_t i = 0; i < cuantos; ++i) {
        engine::AudioSource* m = MotoresRivales[i].get();
        if (!m) continue;
        const engine::Object* rival = autos && i < autos->size() ? (*autos)[i].get() : nullptr;
        // A rival still joining an online race is there unseen, and unheard.
        const RivalesScript* conductor = rival ? rival->GetComponent<RivalesScript>() : nullptr;
        const engine::Object* partes = conductor ? conductor->Partes.get() : nullptr;
        const bool oculto = partes && !partes->activeInHierarchy();
        if (!rival || !rival->activeInHierarchy() || oculto) {
            // Forgetting the car keeps its jump in z from being read as speed when it reappears.
            visto[i] = false;
            if (m->volume != 0) {
                m->volume = 0;
                m->Tune();
            }
            continue;
        }
        const engine::Vec3 a = rival->position();
        // A rival gaining on the field revs a little higher than the player's cruise.
        const float avance = visto[i] && dt > 0 ? (a.z - zAnterior[i]) / dt : 0;
        zAnterior[i] = a.z;
        visto[i] = true;
        // Gaining 5 m/s at cruise 1 gives 1.4.
        const float suya = std::max(0.0f, crucero + 0.08f * avance);
        // Each engine a touch apart, so the field never hums in one note.
        const float afinacion = 0.94f + 0.04f * static_cast<float>(i);
        // Squared below, so ahead and behind sound alike: 12 m gives 0.11, 24 m gives 0.044.
        const float lejos = (a.z - yo.z) / kDistanciaMitad;
        m->pitch = TonoDe(suya) * afinacion;
        m->grit = AsperezaDe(suya) * 0.8f;
        m->pan = std::clamp((a.x - yo.x) / 4.0f, -1.0f, 1.0f);
        m->volume = kVolumenRival / (1 + lejos * lejos);
        m->Tune();
    }
}

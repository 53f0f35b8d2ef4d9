// SPDX-License-Identifier: MIT
#include "Scripts/SoundsManager/Musica.h"

#include "Scripts/Bandera/BanderaManager.h"

// Watches the race clock and, once the time left is down to the threshold, retunes the playing
// song a single time.
void Musica::Describe(engine::TypeBuilder<Musica>& t) {
    t.field("Fuente", &Musica::Fuente);
    t.field("Reloj", &Musica::Reloj);
    t.field("SegundosFinal", &Musica::SegundosFinal);
    t.field("Final", &Musica::Final);
}

void Musica::OnFrame() {
    const BanderaManager* reloj = Reloj.get();
    // Final latches, so the retune never repeats; a clock whose object is inactive is not
    // consulted, and the song stays as it is.
    if (Final || !reloj || !reloj->object().activeInHierarchy() || reloj->TiempoRestante() > SegundosFinal) return;
    Final = true;
    if (engine::AudioSource* f = Fuente.get()) {
        f->pitch = kTonoFinal;
        f->grit = 1;
        f->Tune();
    }
}

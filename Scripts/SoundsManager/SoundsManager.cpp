// SPDX-License-Identifier: MIT
#include "Scripts/SoundsManager/SoundsManager.h"

#include "Scripts/Faltante.h"
#include "Scripts/SoundsManager/Motores.h"

namespace {
// Plays effects on request, in two ways. The player's and the rivals' managers pass one of their
// own sources to Tocar, which plays it or reports it as absent, so an unassigned sound never stops
// the game logic that asked. The interface manager spawns a template instead. The player's hit and
// nitro also reach the Motores component on the same object, so the engine note reacts along with
// the effect.
void Tocar(engine::Engine& e, const engine::Ref<engine::AudioSource>& fuente) {
    if (auto* f = fuente.get()) {
        f->Play();
    } else {
        // The reference comes in by address of the manager's own field, not of a copy, so the
        // report points at the field that is empty.
        AvisarFalta(e, &fuente);
    }
}
}  // namespace

void SoundsManager::Describe(engine::TypeBuilder<SoundsManager>& t) {
    t.slot(&Juego::soundsManager);
    // Each sound finds the child source of its own name.
    t.referencesByName();
    t.field("SonidoGolpe", &SoundsManager::SonidoGolpe);
    t.field("SonidoTomarItem", &SoundsManager::SonidoTomarItem);
    t.field("SonidoDinero", &SoundsManager::SonidoDinero);
    t.field("SonidoEscudo", &SoundsManager::SonidoEscudo);
    t.field("SonidoNitro", &SoundsManager::SonidoNitro);
    t.field("SonidoBloqueo", &SoundsManager::SonidoBloqueo);
    t.field("SonidoContador", &SoundsManager::SonidoContador);
    t.field("SonidoMoverse", &SoundsManager::SonidoMoverse);
    t.field("SonidoBandera", &SoundsManager::SonidoBandera);
    t.method("PlayGolpe", &SoundsManager::PlayGolpe);
    t.method("PlayTomarItem", &SoundsManager::PlayTomarItem);
    t.method("PlayDinero", &SoundsManager::PlayDinero);
    t.method("PlayEscudo", &SoundsManager::PlayEscudo);
    t.method("PlayNitro", &SoundsManager::PlayNitro);
    t.method("PlayBloqueo", &SoundsManager::PlayBloqueo);
    t.method("PlayContador", &SoundsManager::PlayContador);
    t.method("PlayMoverse", &SoundsManager::PlayMoverse);
    t.method("PlayBandera", &SoundsManager::PlayBandera);
}

// The engine dip is separate from the effect: it happens even when the hit sound is absent, and is
// skipped when this object carries no Motores.
void SoundsManager::PlayGolpe() {
    Tocar(engine(), SonidoGolpe);
    if (auto* motores = GetComponent<Motores>()) motores->Golpe();
}
void SoundsManager::PlayTomarItem() {
    Tocar(engine(), SonidoTomarItem);
}
void SoundsManager::PlayDinero() {
    Tocar(engine(), SonidoDinero);
}
void SoundsManager::PlayEscudo() {
    Tocar(engine(), SonidoEscudo);
}
// Like the hit, this drives the engine as well as the effect; playing SonidoNitro directly would
// leave the engine note flat.
void SoundsManager::PlayNitro() {
    Tocar(engine(), SonidoNitro);
    if (auto* motores = GetComponent<Motores>()) motores->Nitro();
}
void SoundsManager::PlayBloqueo() {
    Tocar(engine(), SonidoBloqueo);
}
void SoundsManager::PlayContador() {
    Tocar(engine(), SonidoContador);
}
void SoundsManager::PlayMoverse() {
    Tocar(engine(), SonidoMoverse);
}
void SoundsManager::PlayBandera() {
    Tocar(engine(), SonidoBandera);
}

// Names are matched here too, so renaming a child source means renaming its field entry with it.
void SoundsManagerRivales::Describe(engine::TypeBuilder<SoundsManagerRivales>& t) {
    t.slot(&Juego::soundsManagerRivales);
    t.referencesByName();
    t.field("SonidoGolpe", &SoundsManagerRivales::SonidoGolpe);
    t.field("SonidoTomarItem", &SoundsManagerRivales::SonidoTomarItem);
    t.field("SonidoEscudo", &SoundsManagerRivales::SonidoEscudo);
    t.field("SonidoNitro", &SoundsManagerRivales::SonidoNitro);
    t.field("SonidoBloqueo", &SoundsManagerRivales::SonidoBloqueo);
    t.field("SonidoSeUnio", &SoundsManagerRivales::SonidoSeUnio);
    t.method("PlayGolpe", &SoundsManagerRivales::PlayGolpe);
    t.method("PlayTomarItem", &SoundsManagerRivales::PlayTomarItem);
    t.method("PlayEscudo", &SoundsManagerRivales::PlayEscudo);
    t.method("PlayNitro", &SoundsManagerRivales::PlayNitro);
    t.method("PlayBloqueo", &SoundsManagerRivales::PlayBloqueo);
    t.method("PlaySeUnio", &SoundsManagerRivales::PlaySeUnio);
}

// Unlike the player's version, this leaves Motores alone: its hit and nitro terms belong to the
// player's car, and a rival's crash must not dip that engine.
void SoundsManagerRivales::PlayGolpe() {
    Tocar(engine(), SonidoGolpe);
}
void SoundsManagerRivales::PlayTomarItem() {
    Tocar(engine(), SonidoTomarItem);
}
void SoundsManagerRivales::PlayEscudo() {
    Tocar(engine(), SonidoEscudo);
}
// No engine boost here either, for the same reason as in PlayGolpe.
void SoundsManagerRivales::PlayNitro() {
    Tocar(engine(), SonidoNitro);
}
void SoundsManagerRivales::PlayBloqueo() {
    Tocar(engine(), SonidoBloqueo);
}
void SoundsManagerRivales::PlaySeUnio() {
    Tocar(engine(), SonidoSeUnio);
}

// These fields are templates to copy rather than child sources, so matching by name is not
// switched on. Only the button sound has a method of its own registered; the other templates are
// played by handing them to Instanciar.
void SoundManagerUI::Describe(engine::TypeBuilder<SoundManagerUI>& t) {
    t.slot(&Juego::soundManagerUI);
    t.field("SonidoBoton", &SoundManagerUI::SonidoBoton);
    t.field("SonidoComprar", &SoundManagerUI::SonidoComprar);
    t.field("SonidoError", &SoundManagerUI::SonidoError);
    t.field("SonidoRecompensa", &SoundManagerUI::SonidoRecompensa);
    t.field("SonidoFelicitaciones", &SoundManagerUI::SonidoFelicitaciones);
    t.method("InstanciarSonidoBoton", &SoundManagerUI::InstanciarSonidoBoton);
}

void SoundManagerUI::InstanciarSonidoBoton() {
    Instanciar(SonidoBoton);
}

// Takes any template, so a new interface sound needs a field but no new play method. An unset one
// is reported and nothing is spawned.
void SoundManagerUI::Instanciar(const engine::Template& sonido) {
    if (!sonido) {
        AvisarFalta(engine(), &sonido);
        return;
    }
    // The spawned copy is not kept, so a sound cannot be stopped from here once it has begun.
    engine().Spawn(sonido);
}

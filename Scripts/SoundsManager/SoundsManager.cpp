// SPDX-License-Identifier: MIT
#include "Scripts/SoundsManager/SoundsManager.h"

#include "Scripts/Faltante.h"
#include "Scripts/SoundsManager/Motores.h"

namespace {
void Tocar(const engine::Ref<engine::AudioSource>& fuente) {
    if (auto* f = fuente.get()) {
        f->Play();
    } else {
        AvisarFalta(&fuente);
    }
}
}  // namespace

engine::Slot<SoundsManager> SoundsManager::soundsManager;
engine::Slot<SoundsManagerRivales> SoundsManagerRivales::soundsManagerRivales;
engine::Slot<SoundManagerUI> SoundManagerUI::soundManagerUI;

void SoundsManager::Describe(engine::TypeBuilder<SoundsManager>& t) {
    t.slot(&soundsManager);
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

void SoundsManager::PlayGolpe() {
    Tocar(SonidoGolpe);
    if (auto* motores = GetComponent<Motores>()) motores->Golpe();
}
void SoundsManager::PlayTomarItem() {
    Tocar(SonidoTomarItem);
}
void SoundsManager::PlayDinero() {
    Tocar(SonidoDinero);
}
void SoundsManager::PlayEscudo() {
    Tocar(SonidoEscudo);
}
void SoundsManager::PlayNitro() {
    Tocar(SonidoNitro);
    if (auto* motores = GetComponent<Motores>()) motores->Nitro();
}
void SoundsManager::PlayBloqueo() {
    Tocar(SonidoBloqueo);
}
void SoundsManager::PlayContador() {
    Tocar(SonidoContador);
}
void SoundsManager::PlayMoverse() {
    Tocar(SonidoMoverse);
}
void SoundsManager::PlayBandera() {
    Tocar(SonidoBandera);
}

void SoundsManagerRivales::Describe(engine::TypeBuilder<SoundsManagerRivales>& t) {
    t.slot(&soundsManagerRivales);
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

void SoundsManagerRivales::PlayGolpe() {
    Tocar(SonidoGolpe);
}
void SoundsManagerRivales::PlayTomarItem() {
    Tocar(SonidoTomarItem);
}
void SoundsManagerRivales::PlayEscudo() {
    Tocar(SonidoEscudo);
}
void SoundsManagerRivales::PlayNitro() {
    Tocar(SonidoNitro);
}
void SoundsManagerRivales::PlayBloqueo() {
    Tocar(SonidoBloqueo);
}
void SoundsManagerRivales::PlaySeUnio() {
    Tocar(SonidoSeUnio);
}

void SoundManagerUI::Describe(engine::TypeBuilder<SoundManagerUI>& t) {
    t.slot(&soundManagerUI);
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

void SoundManagerUI::Instanciar(const engine::Template& sonido) {
    if (!sonido) {
        AvisarFalta(&sonido);
        return;
    }
    engine::Motor().Spawn(sonido);
}

// SPDX-License-Identifier: MIT
#pragma once
// The game's sound effects. Game logic never handles clips: it asks one of these by the
// event's name. A play starts its source from the beginning, cutting itself short.
#include "engine/audio.h"
#include "engine/engine.h"

// The player's car and the race.
class SoundsManager : public engine::Component {
    using Fuente = engine::Ref<engine::AudioSource>;

public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<SoundsManager> soundsManager;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    Fuente SonidoGolpe;
    Fuente SonidoTomarItem;
    Fuente SonidoDinero;
    Fuente SonidoEscudo;
    Fuente SonidoNitro;
    Fuente SonidoBloqueo;
    Fuente SonidoContador;
    Fuente SonidoMoverse;
    Fuente SonidoBandera;

    static void Describe(engine::TypeBuilder<SoundsManager>& t);
    void OnCreate() override { De(engine()).soundsManager = this; }
    void PlayGolpe();
    void PlayTomarItem();
    void PlayDinero();
    void PlayEscudo();
    void PlayNitro();
    void PlayBloqueo();
    void PlayContador();
    void PlayMoverse();
    void PlayBandera();
};

// The rivals' sounds: one set of sources shared by every rival.
class SoundsManagerRivales : public engine::Component {
    using Fuente = engine::Ref<engine::AudioSource>;

public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<SoundsManagerRivales> soundsManagerRivales;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    Fuente SonidoGolpe;
    Fuente SonidoTomarItem;
    Fuente SonidoEscudo;
    Fuente SonidoNitro;
    Fuente SonidoBloqueo;
    Fuente SonidoSeUnio;

    static void Describe(engine::TypeBuilder<SoundsManagerRivales>& t);
    void OnCreate() override { De(engine()).soundsManagerRivales = this; }
    void PlayGolpe();
    void PlayTomarItem();
    void PlayEscudo();
    void PlayNitro();
    void PlayBloqueo();
    void PlaySeUnio();
};

// Interface sounds: each play spawns a copy of a template, so they overlap; every copy
// plays as it appears and removes itself after its clip.
class SoundManagerUI : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<SoundManagerUI> soundManagerUI;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    engine::Template SonidoBoton;
    engine::Template SonidoComprar;
    engine::Template SonidoError;
    engine::Template SonidoRecompensa;
    engine::Template SonidoFelicitaciones;

    static void Describe(engine::TypeBuilder<SoundManagerUI>& t);
    void OnCreate() override { De(engine()).soundManagerUI = this; }
    void InstanciarSonidoBoton();
    // A copy with no parent, at the template's own place.
    void Instanciar(const engine::Template& sonido);
};

// SPDX-License-Identifier: MIT
#pragma once
// The engines of the race, made by the synthesiser: the player's car loud and centred,
// its pitch and grit following its speed (winding up at the start, rising with the
// nitro and dipping on a hit), and each rival quieter, panned by where it drives across
// the road and fading with its distance along it. Every fixed step retunes the looping
// sources; nothing is allocated.
#include <array>
#include <limits>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"

class RivalesManager;

class Motores : public engine::Component {
    using Fuente = engine::Ref<engine::AudioSource>;

public:
    Fuente MotorJugador;
    std::vector<Fuente> MotoresRivales;  // one a rival, in the order they were spawned
    engine::Ref<engine::Object> Jugador;
    engine::Ref<RivalesManager> Rivales;
    // Switched on as the race starts: until then the engines idle.
    engine::Ref<engine::Object> Carrera;

    // The player's speed as the engine hears it: 0 idling, 1 cruising, above 1 on a nitro.
    float velocidad = 0;

private:
    float crucero = 0;  // what the race asks of the engine, reached over about a second
    float empuje = 0;   // the nitro's boost, dying away
    float golpe = 0;    // what a hit takes off, coming back
    std::array<float, 4> zAnterior{};
    std::array<bool, 4> visto{};
    // The three fades' factors for one step, and that step: the step is nearly always the
    // same, and the same step gives the factors the same bits, so they are worked out only
    // when it changes (NaN at first, never equal to a step).
    float pasoFactores = std::numeric_limits<float>::quiet_NaN();
    float acercaCrucero = 0, quedaEmpuje = 0, quedaGolpe = 0;

public:
    static constexpr float kEmpujeNitro = 0.45f;
    static constexpr float kCaidaGolpe = 0.55f;
    static constexpr float kVolumenJugador = 0.45f;
    static constexpr float kVolumenRival = 0.22f;
    static constexpr float kDistanciaMitad = 12;  // metres along the road at which a rival sounds half as loud

    static void Describe(engine::TypeBuilder<Motores>& t);
    void OnStart() override;
    void OnFrame() override;

    void Nitro();
    void Golpe();

    // What the engine sounds like at a speed.
    static float TonoDe(float velocidad) { return 0.6f + 0.8f * velocidad; }
    static float AsperezaDe(float velocidad);

private:
    void AfinarRivales(float dt);
};

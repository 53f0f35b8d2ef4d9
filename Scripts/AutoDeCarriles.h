// SPDX-License-Identifier: MIT
#pragma once
// What the player's car and every rival share: the five lanes across the road at the
// car's own height and depth, the lane it is in, the slow sway along the road, the slide
// from lane to lane, the puff of smoke, and the blink, with the one count that a car's
// blinks step together.
#include <array>
#include <cstdint>

#include "Scripts/Ajustes.h"
#include "Scripts/Oscilacion.h"
#include "engine/engine.h"

class AutoDeCarriles {
public:
    // The lane centres across the road, index 0 leftmost.
    static constexpr std::array<float, 5> kCarriles{-3.6f, -1.8f, -0.05f, 1.7f, 3.45f};
    // Timing of the blinks and the smoke, in seconds.
    static constexpr float kPasoParpadeo = 0.15f;
    static constexpr float kDuracionHumo = 0.5f;
    // A blink ends once the count has passed this: six hide-and-show cycles from 0, 1.8 s.
    static constexpr std::int32_t kUltimoParpadeo = 5;

    std::array<engine::Vec3, 5> posiciones{};
    std::int32_t posicionActual = 0;
    float oscilacionZ = 0;
    float destinoOscilacionZ = 0;
    float velocidadOscilacionZ = 0;
    std::int32_t Contador = 0;  // shared by the car's blinks: run together, they hurry each other

    // The lanes at the car's depth and at height `y`; the car is put in lane `inicial`
    // (kept within the road).
    void Colocar(engine::Object& coche, float y, std::int32_t inicial);
    // One lane over, `paso` -1 left or +1 right; false at the edge of the road.
    bool Cambiar(std::int32_t paso);
    const engine::Vec3& Destino() const { return posiciones[static_cast<std::size_t>(posicionActual)]; }

    void NuevaOscilacion(engine::Random& azar);
    // Every frame of a car: inline, so the sway costs its callers one call.
    void Oscilar(engine::Object& coche) {
        oscilacion::Avanzar(coche, oscilacionZ, destinoOscilacionZ, velocidadOscilacionZ);
    }

    // How a slide moves the car: straight to the lane's point, depth included (the
    // player's car), or across only, at the depth it began from plus the sway (a rival).
    enum class Forma { Recta, Cruzada };
    // Over `duracion` seconds, read every frame. A new slide does not stop one in
    // progress: both write the position until they end, and the later one ends last.
    // `moviendose`, when given, is true while the slide runs.
    engine::Routine Deslizar(engine::Object& coche, engine::Vec3 objetivo, const float& duracion, Forma forma,
                             bool* moviendose = nullptr);

    static engine::Routine Humo(const engine::Ref<engine::Object>& efecto);

    // The blink, in game `juego`: after `espera` seconds when `conEspera` (a shield's time up), one step,
    // then `ver(false, reducido)` and `ver(true, reducido)` a step apart until the count has
    // passed kUltimoParpadeo, then `fin(reducido)`. Reduced flashing is read once, as the
    // blink starts: a blink already running ends as it began; `empieza(reducido)` runs then.
    template <class Empieza, class Ver, class Fin>
    engine::Routine Parpadear(engine::Engine& juego, bool conEspera, const float& espera, Empieza empieza, Ver ver,
                              Fin fin) {
        if (conEspera) co_await engine::Wait(espera);
        const bool reducido = Ajustes::De(juego).DestellosReducidos;
        empieza(reducido);
        ++Contador;
        co_await engine::Wait(kPasoParpadeo);
        for (;;) {
            ver(false, reducido);
            co_await engine::Wait(kPasoParpadeo);
            ver(true, reducido);
            if (Contador > kUltimoParpadeo) break;
            ++Contador;
            co_await engine::Wait(kPasoParpadeo);
        }
        Contador = 0;
        fin(reducido);
    }
};

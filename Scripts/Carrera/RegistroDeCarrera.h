// SPDX-License-Identifier: MIT
#pragma once
// What a race came to, kept as it happens: each car's arrival, each box the player took
// with the rivals' lead it was drawn at and what it gave, the obstacles that hit a car,
// the abilities the player fired and what the race paid. The simulator, the tests and
// the dump read it; the log tells the same story to people.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Caja/Habilidades.h"

namespace engine {
class Engine;
}

struct RegistroDeCarrera {
    struct Llegada {
        std::string nombre;  // the car's object
        std::int32_t lugar = 0;
    };
    struct Recogida {
        std::uint64_t cuadro = 0;  // the frame it was taken in
        std::int32_t ventaja = 0;  // the rivals' lead (NumeroDeLugarMasAlto) at the draw
        habilidades::Codigo primera = habilidades::Vacio;
        // What the second draw granted; Vacio when there was none or it kept the first.
        habilidades::Codigo segunda = habilidades::Vacio;
        habilidades::Codigo dada() const { return segunda != habilidades::Vacio ? segunda : primera; }
    };

    RegistroDeCarrera() {
        // Room for a whole race, so that a pickup in a steady frame allocates nothing.
        llegadas.reserve(8);
        recogidas.reserve(64);
    }

    std::vector<Llegada> llegadas;  // in the order they crossed the line
    std::vector<Recogida> recogidas;
    std::int32_t golpesAlPlayer = 0;                           // obstacles that hit the player, shield up or not
    std::int32_t golpesARivales = 0;                           // and a rival
    std::array<std::int32_t, habilidades::kCuantos> usadas{};  // the player's abilities fired, by code
    std::int32_t monedas = 0;      // paid by the race: the Dinero ability and the place's reward
    std::int32_t experiencia = 0;  // the place's reward

    // The place the car called `nombre` arrived in; 0 while it has not.
    std::int32_t LugarDe(std::string_view nombre) const {
        for (const Llegada& l : llegadas)
            if (l.nombre == nombre) return l.lugar;
        return 0;
    }
    std::int32_t golpes() const { return golpesAlPlayer + golpesARivales; }
};

// The record of the race being run: the one of this scene's GameManager; null in a scene
// without one.
RegistroDeCarrera* RegistroActual(engine::Engine& e);

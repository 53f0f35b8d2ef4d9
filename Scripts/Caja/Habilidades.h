// SPDX-License-Identifier: MIT
#pragma once
// The abilities an item box grants, by code: what the ability button holds, what the
// draws give, and what the rivals use too.
#include <array>
#include <cstdint>
#include <string_view>

namespace habilidades {

enum Codigo : std::int32_t {
    Vacio = 0,  // nothing held
    Dinero = 1,
    Escudo = 2,
    Nitro = 3,
    BloquearControles = 4,
};
inline constexpr std::int32_t kCuantos = 5;  // the codes, Vacio included

// The name on the ability button, by code.
inline constexpr std::array<std::string_view, kCuantos> kNombre{"Vacio", "Dinero", "Escudo", "Nitro",
                                                                "BloquearControles"};
// The log line of a draw, by code.
inline constexpr std::array<std::string_view, kCuantos> kRecogida{
    "", "Habilidad Recogida: Dinero", "Habilidad Recogida: Escudo", "Habilidad Recogida: Nitro",
    "Habilidad Recogida: BloquearControles"};

constexpr bool EsHabilidad(std::int32_t codigo) {
    return codigo >= Dinero && codigo <= BloquearControles;
}

// The player's draw: every draw is a whole number from 1 to 10. The first one alone
// decides while no rival has got ahead.
constexpr Codigo PorPrimerSorteo(std::int32_t r) {
    if (r <= 6) return Dinero;
    if (r == 7) return Escudo;
    return Nitro;
}

// The second one, once a rival is ahead by `lugar` markers (1 or more): the further ahead,
// the stronger the help. Vacio keeps what the first draw gave.
constexpr Codigo PorSegundoSorteo(std::int32_t lugar, std::int32_t s) {
    if (lugar == 1) {
        if (s <= 5) return Dinero;
        if (s <= 8) return Escudo;
        return s == 9 ? Vacio : Nitro;
    }
    if (lugar == 2) {
        if (s <= 5) return Nitro;
        if (s <= 7) return Escudo;
        return s <= 9 ? Vacio : BloquearControles;
    }
    if (s <= 5) return BloquearControles;
    if (s <= 8) return Nitro;
    return s == 9 ? Vacio : Escudo;
}

// The odds, in percent, of the ability held once a box is taken with the rivals `lugar`
// markers ahead: what the two draws above come to together.
constexpr std::int32_t PorcentajeDada(std::int32_t lugar, Codigo codigo) {
    std::int32_t veces = 0;  // of the 100 pairs of draws
    for (std::int32_t r = 1; r <= 10; ++r) {
        if (lugar <= 0) {
            veces += PorPrimerSorteo(r) == codigo ? 10 : 0;
            continue;
        }
        for (std::int32_t s = 1; s <= 10; ++s) {
            const Codigo segunda = PorSegundoSorteo(lugar, s);
            veces += (segunda != Vacio ? segunda : PorPrimerSorteo(r)) == codigo ? 1 : 0;
        }
    }
    return veces;
}

}  // namespace habilidades

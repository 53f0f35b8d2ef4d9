// SPDX-License-Identifier: MIT
#pragma once
// How far ahead the rivals have got: the highest place marker a rival has entered. It
// steers the item draws of the player and of the rivals; the player's nitro lowers it.
#include "engine/engine.h"

class PosicionDeRivalesManager : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<PosicionDeRivalesManager> posicionDeRivalesManager;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    std::int32_t NumeroDeLugarMasAlto = 0;

    static void Describe(engine::TypeBuilder<PosicionDeRivalesManager>& t);
    void OnCreate() override { De(engine()).posicionDeRivalesManager = this; }
    void ActualizarNumeroMasAlto(std::int32_t Numero);
};

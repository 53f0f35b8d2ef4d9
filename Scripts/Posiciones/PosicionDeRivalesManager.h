// SPDX-License-Identifier: MIT
#pragma once
// How far ahead the rivals have got: the highest place marker a rival has entered. It
// steers the item draws of the player and of the rivals; the player's nitro lowers it.
#include "engine/engine.h"

class PosicionDeRivalesManager : public engine::Component {
public:
    static engine::Slot<PosicionDeRivalesManager> posicionDeRivalesManager;
    std::int32_t NumeroDeLugarMasAlto = 0;

    static void Describe(engine::TypeBuilder<PosicionDeRivalesManager>& t);
    void OnCreate() override { posicionDeRivalesManager = this; }
    void ActualizarNumeroMasAlto(std::int32_t Numero);
};

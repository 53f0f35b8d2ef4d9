// SPDX-License-Identifier: MIT
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"

void PosicionDeRivalesManager::Describe(engine::TypeBuilder<PosicionDeRivalesManager>& t) {
    t.slot(&Juego::posicionDeRivalesManager);
    t.field("NumeroDeLugarMasAlto", &PosicionDeRivalesManager::NumeroDeLugarMasAlto);
    t.method("ActualizarNumeroMasAlto", &PosicionDeRivalesManager::ActualizarNumeroMasAlto);
}

// Markers only raise it: a rival falling back leaves the mark of the one furthest ahead.
void PosicionDeRivalesManager::ActualizarNumeroMasAlto(std::int32_t Numero) {
    if (Numero >= NumeroDeLugarMasAlto) NumeroDeLugarMasAlto = Numero;
}

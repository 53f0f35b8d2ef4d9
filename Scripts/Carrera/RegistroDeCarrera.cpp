// SPDX-License-Identifier: MIT
#include "Scripts/Carrera/RegistroDeCarrera.h"

#include "Scripts/GameManager.h"

RegistroDeCarrera* RegistroActual() {
    GameManager* gm = GameManager::gameManager.get();
    return gm ? &gm->registro : nullptr;
}

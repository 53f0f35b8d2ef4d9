// SPDX-License-Identifier: MIT
#include "Scripts/Carrera/RegistroDeCarrera.h"

#include "Scripts/GameManager.h"

// Points into the GameManager's own `registro`, so the result lives no longer than that object.
RegistroDeCarrera* RegistroActual(engine::Engine& e) {
    GameManager* gm = GameManager::De(e).gameManager.get();
    return gm ? &gm->registro : nullptr;
}

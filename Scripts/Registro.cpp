#include "Scripts/Registro.h"

#include "engine/builtin.h"

void RegistrarComponentesDelJuego() {
    engine::RegisterEngineComponents();
}

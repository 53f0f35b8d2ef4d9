#include "Scripts/Registro.h"

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/CargarYGuardar/CargarYGuardar.h"
#include "Scripts/GameManager.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "engine/builtin.h"

void RegistrarComponentesDelJuego() {
    engine::RegisterEngineComponents();
    engine::Registry::Register<GameManager>("GameManager");
    engine::Registry::Register<CargarYGuardar>("CargarYGuardar");
    engine::Registry::Register<CanvasScript>("CanvasScript");
    engine::Registry::Register<NickNamesScript>("NickNamesScript");
}

// SPDX-License-Identifier: MIT
#include "Scripts/Objetos/PropsManager.h"
#include "Scripts/Faltante.h"

#include "Scripts/Objetos/SpawnProps.h"
#include "engine/log.h"

// Passes one request on to the left and right spawners, looking each up through Lado at every
// call. A side whose reference is empty or has no SpawnProps is reported and skipped, and the
// other side still gets the request.
void PropsManager::Describe(engine::TypeBuilder<PropsManager>& t) {
    t.slot(&Juego::propsManager);
    t.field("SpawnPropsLeft", &PropsManager::SpawnPropsLeft);
    t.field("SpawnPropsRight", &PropsManager::SpawnPropsRight);
    t.method("DesactivarLosProps", &PropsManager::DesactivarLosProps);
    t.method("ReactivarLosProps", &PropsManager::ReactivarLosProps);
}

SpawnProps* PropsManager::Lado(const engine::Ref<engine::Object>& lado, const char* cual) const {
    SpawnProps* spawner = lado ? lado->GetComponent<SpawnProps>() : nullptr;
    if (!spawner) Avisar(*this, std::string(cual) + " has no SpawnProps");
    return spawner;
}

// DesactivarProps also stops the side's placement timer, so no further prop is placed until
// DefinirProp runs.
void PropsManager::DesactivarLosProps() {
    if (SpawnProps* izquierda = Lado(SpawnPropsLeft, "SpawnPropsLeft")) izquierda->DesactivarProps();
    if (SpawnProps* derecha = Lado(SpawnPropsRight, "SpawnPropsRight")) derecha->DesactivarProps();
}

// Each side makes one placement attempt at once.
void PropsManager::ReactivarLosProps() {
    if (SpawnProps* izquierda = Lado(SpawnPropsLeft, "SpawnPropsLeft")) izquierda->DefinirProp();
    if (SpawnProps* derecha = Lado(SpawnPropsRight, "SpawnPropsRight")) derecha->DefinirProp();
}

// SPDX-License-Identifier: MIT
#include "Scripts/Objetos/SpawnProps.h"
#include "Scripts/Faltante.h"

#include "engine/log.h"
#include "engine/random.h"

void SpawnProps::Describe(engine::TypeBuilder<SpawnProps>& t) {
    t.field("SpawnPoint", &SpawnProps::SpawnPoint);
    t.field("Props", &SpawnProps::Props);
    t.field("TiempoParaSpawnear", &SpawnProps::TiempoParaSpawnear);
    t.field("NumeroSpawnPoint", &SpawnProps::NumeroSpawnPoint);
    t.field("NumeroProp1", &SpawnProps::NumeroProp1);
    t.method("DefinirProp", &SpawnProps::DefinirProp);
    t.method("DesactivarProps", &SpawnProps::DesactivarProps);
    t.method("ReactivarProps", &SpawnProps::ReactivarProps);
    t.routine("CambiarSpawnPoint", &SpawnProps::CambiarSpawnPoint);
}

// The props wait in the scene under their spawner; on the road each goes its own way.
void SpawnProps::OnCreate() {
    for (const auto& prop : Props)
        if (engine::Object* p = prop.get()) p->SetParent(nullptr, true);
}

void SpawnProps::OnStart() {
    DefinirProp();
}

// One attempt, then the timer for the next: exactly one is ever pending.
void SpawnProps::DefinirProp() {
    Colocar();
    StopAllRoutines();
    StartRoutine(CambiarSpawnPoint());
}

void SpawnProps::Colocar() {
    // An empty list is a scene without scenery on this side: nothing to draw from.
    if (Props.empty() || SpawnPoint.empty()) {
        if (!avisoSinProps)
            Advertir(*this, std::string("no ") + (Props.empty() ? "props" : "spawn points") + " to place");
        avisoSinProps = true;
        return;
    }
    NumeroProp1 = engine().random().Range(0, static_cast<std::int32_t>(Props.size()));
    engine::Object* prop = Props[static_cast<std::size_t>(NumeroProp1)].get();
    GUARDIA(!prop, *this, "prop " + std::to_string(NumeroProp1) + " is missing");
    if (prop->activeInHierarchy()) return;  // still on the road: nothing this time
    NumeroSpawnPoint = engine().random().Range(0, static_cast<std::int32_t>(SpawnPoint.size()));
    engine::Object* punto = SpawnPoint[static_cast<std::size_t>(NumeroSpawnPoint)].get();
    GUARDIA(!punto, *this, "spawn point " + std::to_string(NumeroSpawnPoint) + " is missing");
    // Each prop keeps its own height; the spawn point gives where along and across.
    const engine::Vec3 donde = punto->position();
    engine::Vec3 p = prop->position();
    p.x = donde.x;
    p.z = donde.z;
    prop->SetPosition(p);
    prop->SetActive(true);
}

engine::Routine SpawnProps::CambiarSpawnPoint() {
    // With no time between attempts there is no rhythm to keep: a placement every frame
    // would not be scenery. The side then places only when asked.
    if (TiempoParaSpawnear <= 0) {
        if (!avisoSinRitmo)
            Advertir(*this, "TiempoParaSpawnear is " + std::to_string(TiempoParaSpawnear) + "; no further placements");
        avisoSinRitmo = true;
        co_return;
    }
    co_await engine::Wait(TiempoParaSpawnear);
    DefinirProp();
}

void SpawnProps::DesactivarProps() {
    StopAllRoutines();
    for (const auto& prop : Props)
        if (engine::Object* p = prop.get()) p->SetActive(false);
}

void SpawnProps::ReactivarProps() {
    DefinirProp();
}

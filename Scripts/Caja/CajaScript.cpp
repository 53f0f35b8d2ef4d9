// SPDX-License-Identifier: MIT
#include "Scripts/Caja/CajaScript.h"

#include "engine/log.h"

void CajaScript::Describe(engine::TypeBuilder<CajaScript>& t) {
    t.field("MaterialOriginal", &CajaScript::MaterialOriginal);
    t.field("MaterialOscuro", &CajaScript::MaterialOscuro);
    t.field("TiempoParaDesactivar", &CajaScript::TiempoParaDesactivar);
    t.field("speed", &CajaScript::speed);
    t.method("Coliciono", &CajaScript::Coliciono);
    t.routine("TiempoDesactivar", &CajaScript::TiempoDesactivar);
}

void CajaScript::OnCreate() {
    boxCollider = GetComponent<engine::BoxCollider>();
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    const std::string quien = "CajaScript: the box '" + object().name() + "' ";
    if (!boxCollider) engine().log().Error(quien + "has no box collider; no car can take it");
    if (!_meshRenderer) engine().log().Error(quien + "has no mesh renderer; it cannot darken");
}

// Each time it is put on the road its lifetime starts over, and a car may take it.
void CajaScript::OnEnable() {
    if (auto* c = boxCollider.get()) {
        c->SetEnabled(true);
        c->isTrigger = true;
    }
    StopAllRoutines();
    StartRoutine(TiempoDesactivar());
}

void CajaScript::OnFrame() {
    object().Translate({0, 0, -speed * engine().deltaTime()});
}

// Counted in whole seconds; a box taken gets its normal look back as it leaves the road.
engine::Routine CajaScript::TiempoDesactivar() {
    std::int32_t quedan = TiempoParaDesactivar;
    while (quedan > 0) {
        co_await engine::Wait(1.0f);
        --quedan;
    }
    PonerMaterial(MaterialOriginal);
    if (auto* c = boxCollider.get()) {
        c->SetEnabled(false);
        c->isTrigger = false;
    }
    object().SetActive(false);
}

// A taken box stays on the road, dark, and may be taken again until its time is up.
void CajaScript::Coliciono() {
    PonerMaterial(MaterialOscuro);
}

void CajaScript::PonerMaterial(engine::MaterialRef material) {
    if (auto* r = _meshRenderer.get()) r->material = material;
}

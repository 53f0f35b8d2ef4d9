// SPDX-License-Identifier: MIT
#pragma once
// One item box: put on the road by its spawner, it runs towards the cars along its own
// backward axis, darkens when a car drives into it and leaves the road when its time is up.
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/render.h"

class CajaScript : public engine::Component {
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::MeshRenderer> _meshRenderer;

public:
    engine::MaterialRef MaterialOriginal = nullptr;
    engine::MaterialRef MaterialOscuro = nullptr;
    std::int32_t TiempoParaDesactivar = 0;  // whole seconds on the road
    float speed = 5;

    static void Describe(engine::TypeBuilder<CajaScript>& t);
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    engine::Routine TiempoDesactivar();
    void Coliciono();

private:
    void PonerMaterial(engine::MaterialRef material);
};

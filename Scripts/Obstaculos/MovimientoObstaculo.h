// SPDX-License-Identifier: MIT
#pragma once
// One obstacle: placed on the road by the spawner, it runs towards the cars along its own
// backward axis and leaves the road when its time is up.
#include "engine/engine.h"
#include "engine/physics.h"

class MovimientoObstaculo : public engine::Component {
    engine::Ref<engine::BoxCollider> boxCollider;

public:
    float TiempoParaDesactivar = 0;
    float speed = 5;

    static void Describe(engine::TypeBuilder<MovimientoObstaculo>& t);
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    engine::Routine TiempoDesactivar();
    void DeteccionDeEscudo();
};

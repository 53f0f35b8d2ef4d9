// SPDX-License-Identifier: MIT
#pragma once
// A roadside prop on the road: it drifts back past the cars and leaves after its time.
#include "engine/engine.h"

class MoverProp : public engine::Component {
public:
    float TiempoParaDesactivar = 0;
    float speed = 0;

    static void Describe(engine::TypeBuilder<MoverProp>& t);
    void OnEnable() override;
    void OnFrame() override;
    engine::Routine TiempoDesactivar();
};

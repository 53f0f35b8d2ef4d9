// SPDX-License-Identifier: MIT
#pragma once
// The race clock: the finish flag comes out `DuracionCarrera` seconds after the race
// starts, which is when the race start switches this manager's object on.
#include "engine/engine.h"

class BanderaManager : public engine::Component {
public:
    float DuracionCarrera = 0;
    engine::Ref<engine::Object> Bandera;

    static void Describe(engine::TypeBuilder<BanderaManager>& t);
    void OnStart() override;
    engine::Routine ActivarBandera();
};

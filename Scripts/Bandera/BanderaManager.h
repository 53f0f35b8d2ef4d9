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
    void OnFrame() override;
    engine::Routine ActivarBandera();

    // Seconds of race left until the flag, out at its time, reaches the start line.
    float TiempoRestante() const;

private:
    float transcurrido = 0;  // race time since the start, standing still in a pause
    float llegada = 0;       // how long the flag takes from where it waits to the line
};

// SPDX-License-Identifier: MIT
#pragma once
// The main scenery, the start area: it stands still through the countdown, drifts back
// once the race starts and is switched off for good after its time.
#include "engine/engine.h"

class PropsPrincipales : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<PropsPrincipales> propsPrincipales;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    float TiempoParaDesactivar = 0;
    float speed = 0;

    static void Describe(engine::TypeBuilder<PropsPrincipales>& t);
    void OnCreate() override { De(engine()).propsPrincipales = this; }
    void OnEnable() override;
    void OnFrame() override;
    engine::Routine TiempoDesactivar();
};

// SPDX-License-Identifier: MIT
#pragma once
// Small helpers carried by scene objects and templates; no game code calls them.
#include "engine/engine.h"

// Removes its object for good `Tiempo` seconds after it first runs.
class DesactivarObjetoScript : public engine::Component {
public:
    float Tiempo = 0;
    static void Describe(engine::TypeBuilder<DesactivarObjetoScript>& t) {
        t.field("Tiempo", &DesactivarObjetoScript::Tiempo);
    }
    void OnStart() override { engine().Destroy(&object(), Tiempo); }
};

// Hides its object `Tiempo` seconds after each showing, so it can be shown again later.
class DeshabilitarObjeto : public engine::Component {
public:
    float Tiempo = 0;
    static void Describe(engine::TypeBuilder<DeshabilitarObjeto>& t) {
        t.field("Tiempo", &DeshabilitarObjeto::Tiempo);
        t.routine("TiempoDesactivar", &DeshabilitarObjeto::TiempoDesactivar);
    }
    void OnEnable() override {
        StopAllRoutines();
        StartRoutine(TiempoDesactivar());
    }
    engine::Routine TiempoDesactivar() {
        co_await engine::Wait(Tiempo);
        object().SetActive(false);
    }
};

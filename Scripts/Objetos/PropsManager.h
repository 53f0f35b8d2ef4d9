// SPDX-License-Identifier: MIT
#pragma once
// Both sides of the roadside scenery at once, for the graphics setting: the lowest
// quality clears them, the others bring them back.
#include "engine/engine.h"

class SpawnProps;

class PropsManager : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<PropsManager> propsManager;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    engine::Ref<engine::Object> SpawnPropsLeft;
    engine::Ref<engine::Object> SpawnPropsRight;

    static void Describe(engine::TypeBuilder<PropsManager>& t);
    void OnCreate() override { De(engine()).propsManager = this; }
    void DesactivarLosProps();
    void ReactivarLosProps();

private:
    SpawnProps* Lado(const engine::Ref<engine::Object>& lado, const char* cual) const;
};

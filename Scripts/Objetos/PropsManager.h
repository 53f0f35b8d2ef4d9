// SPDX-License-Identifier: MIT
#pragma once
// Both sides of the roadside scenery at once, for the graphics setting: the lowest
// quality clears them, the others bring them back.
#include "engine/engine.h"

class SpawnProps;

class PropsManager : public engine::Component {
public:
    static engine::Slot<PropsManager> propsManager;
    engine::Ref<engine::Object> SpawnPropsLeft;
    engine::Ref<engine::Object> SpawnPropsRight;

    static void Describe(engine::TypeBuilder<PropsManager>& t);
    void OnCreate() override { propsManager = this; }
    void DesactivarLosProps();
    void ReactivarLosProps();

private:
    SpawnProps* Lado(const engine::Ref<engine::Object>& lado, const char* cual) const;
};

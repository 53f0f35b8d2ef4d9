// SPDX-License-Identifier: MIT
#pragma once
// The item boxes come in waves: every TiempoDeSpawn seconds, box i is put back on the road
// at spawn point i, from a fixed set reused by activation.
#include <vector>

#include "engine/engine.h"

class SpawnCajas : public engine::Component {
public:
    float TiempoDeSpawn = 0;
    std::vector<engine::Ref<engine::Object>> SpawnPoints;
    std::vector<engine::Ref<engine::Object>> Cajas;

    static void Describe(engine::TypeBuilder<SpawnCajas>& t);
    void OnCreate() override;
    void OnStart() override;

    engine::Routine TiempoAparecerCajas();

    // The shortest time between two waves when the scene asks for none at all.
    static constexpr float kEsperaMinima = 1.0f;

private:
    void Oleada();
    bool avisoFaltanCajas = false;
    bool avisoSinEspera = false;
};

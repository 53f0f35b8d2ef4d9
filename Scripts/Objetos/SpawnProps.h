// SPDX-License-Identifier: MIT
#pragma once
// One side of the road's scenery: a fixed set of props, put one at a time at a spawn
// point ahead and left to drift past the cars. Nothing is spawned; a prop that is still
// on the road when it is drawn again is simply not placed that time.
#include <vector>

#include "engine/engine.h"

class SpawnProps : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> SpawnPoint;
    std::vector<engine::Ref<engine::Object>> Props;
    float TiempoParaSpawnear = 0;
    std::int32_t NumeroSpawnPoint = 0;
    std::int32_t NumeroProp1 = 0;

private:
    bool avisoSinProps = false;
    bool avisoSinRitmo = false;

public:
    static void Describe(engine::TypeBuilder<SpawnProps>& t);
    void OnCreate() override;
    void OnStart() override;

    void DefinirProp();
    engine::Routine CambiarSpawnPoint();
    void DesactivarProps();
    void ReactivarProps();

private:
    void Colocar();
};

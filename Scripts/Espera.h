// SPDX-License-Identifier: MIT
#pragma once
// A time between two goes of a spawner that the scene set to none or less: without a
// floor the goes would come every frame. The floor is waited instead, and the first time
// a warning names the object and the field ("SpawnCajas on 'SpawnCajas': TiempoDeSpawn is
// 0; a wave every 1 s instead").
#include <string_view>

#include "engine/engine.h"

float EsperaConPiso(const engine::Component& quien, std::string_view campo, float espera, float minima,
                    std::string_view que, bool& avisado);

// SPDX-License-Identifier: MIT
#pragma once
// On the player's car: a box the car drives into darkens, and grants an ability.
#include "engine/engine.h"
#include "engine/physics.h"

class DeteccionCajaScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DeteccionCajaScript>& t);
    void OnTrigger(engine::BoxCollider& other) override;
};

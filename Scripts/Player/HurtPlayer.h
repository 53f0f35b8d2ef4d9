// SPDX-License-Identifier: MIT
#pragma once
// The player's hit zone: a damaging part of an obstacle that enters it takes its whole
// obstacle off the road and hits the car.
#include "engine/engine.h"
#include "engine/physics.h"

class HurtPlayer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<HurtPlayer>& t);
    void OnTrigger(engine::BoxCollider& other) override;
};

// SPDX-License-Identifier: MIT
#pragma once
// The hurt box of a rival car: a damaging obstacle that touches it is taken off the road
// and the rival is hit.
#include "engine/engine.h"
#include "engine/physics.h"

class RivalesHurtBox : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RivalesHurtBox>&) {}
    void OnTrigger(engine::BoxCollider& other) override;
};

// SPDX-License-Identifier: MIT
#pragma once
// The player's shield: an obstacle that touches it switches its own collider off until it
// is next placed on the road.
#include "engine/engine.h"
#include "engine/physics.h"

class EscudoScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EscudoScript>& t);
    void OnTrigger(engine::BoxCollider& other) override;
};

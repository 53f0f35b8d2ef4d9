// SPDX-License-Identifier: MIT
#pragma once
// A place marker: a zone across the road at some distance from the player, numbered by
// how far ahead it lies. A rival entering it reports the number to the manager above it
// and remembers it; a rival entering a zone numbered above 4 is too far ahead and loses
// its nitro instead.
#include "engine/engine.h"
#include "engine/physics.h"

class PosicionDeRivalesScript : public engine::Component {
public:
    std::int32_t NumeroDeLugar = 0;

    static void Describe(engine::TypeBuilder<PosicionDeRivalesScript>& t);
    void OnTrigger(engine::BoxCollider& other) override;

    static constexpr std::int32_t kLugarMasAdelantado = 4;
};

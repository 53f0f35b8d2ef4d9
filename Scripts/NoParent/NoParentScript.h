// SPDX-License-Identifier: MIT
#pragma once
#include "engine/engine.h"

// Carries no behaviour; scenes may leave it out.
class NoParentScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<NoParentScript>&) {}
};

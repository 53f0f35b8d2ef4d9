// SPDX-License-Identifier: MIT
#pragma once
// The outline on the showroom's tile of the car on display: it follows whichever model the
// showroom shows, whoever asked for it (a tile, the start of the selector, a purchase).
#include <vector>

#include "engine/engine.h"

class MarcoAutoMostrado : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Marcos;  // element N outlines the tile of car N

    static void Describe(engine::TypeBuilder<MarcoAutoMostrado>& t);
    void OnFrame() override;
};

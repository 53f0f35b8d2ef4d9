// SPDX-License-Identifier: MIT
#pragma once
// Tells the player, once, that the saved game could not be read at launch: it was kept
// aside under the name the text gives, and a new game starts. The panel waits over the
// nickname panel for the player's "Entendido". It sits on an object that stays active.
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"

class AvisoPartidaDanada : public engine::Component {
public:
    engine::Ref<engine::Object> Panel;
    engine::Ref<engine::Label> Texto;

    static void Describe(engine::TypeBuilder<AvisoPartidaDanada>& t);
    void OnStart() override;

    // What the player reads, for the file the saved game was kept as.
    static std::string TextoPara(const std::string& archivo);
};

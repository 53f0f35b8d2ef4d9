// SPDX-License-Identifier: MIT
#pragma once
// The player's place on the road, live: "1.º" to "5.º" over "de 5" in the HUD. The cars
// are ranked each frame as the finish flag will rank them: those home keep the place they
// took, the rest follow by how far forward their bodies reach (the flag meets the front of
// a car first), and a tie goes to the older collider, as the flag's own pass orders it.
// The badge swells for a moment whenever the place changes.
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"

class LugarEnCarrera : public engine::Component {
public:
    engine::Ref<engine::Object> Bandera;  // the flag's own object, for the cars already home
    engine::Ref<engine::Label> LugarText;
    engine::Ref<engine::Label> DeText;
    engine::Ref<engine::Animator> Animacion;  // "Cambio" plays on a new place

    std::int32_t Lugar = 0;  // the player's place; 0 until there is a race to rank
    std::int32_t Total = 0;  // the cars in the race, the player's among them

    static void Describe(engine::TypeBuilder<LugarEnCarrera>& t);
    // After the frame's moves and glides, so that it ranks the road the flag's next
    // pass will meet.
    void OnAnimate() override;

    // The badge's two lines for a place among `total` cars: "3.º" and "de 5".
    static std::string TextoLugar(std::int32_t lugar);
    static std::string TextoTotal(std::int32_t total);
};

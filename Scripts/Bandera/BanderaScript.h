// SPDX-License-Identifier: MIT
#pragma once
// The finish flag: it drifts down the road towards the cars, and each car that reaches
// it takes the next place. The player's arrival ends the race for the player, with the
// end panel and the reward of the place.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"

class RivalesScript;

class BanderaScript : public engine::Component {
public:
    float speed = 0;
    std::string Ganador;
    std::int32_t ContadorDeganadores = 0;

private:
    // The cars already ranked: a car whose second collider, or whose collider switched
    // off and on again, meets the flag has still arrived only once.
    std::vector<engine::Handle> llegados;

public:
    static void Describe(engine::TypeBuilder<BanderaScript>& t);
    void OnFrame() override;
    void OnTrigger(engine::BoxCollider& other) override;

    // Experience and coins for a place: 1st, 2nd, and 3rd or later.
    struct Premio {
        std::int32_t experiencia;
        std::int32_t monedas;
    };
    static Premio PremioDelLugar(std::int32_t lugar);

    // The cars home so far, in the order they arrived.
    const std::vector<engine::Handle>& Llegados() const { return llegados; }

private:
    void PrimerLlegado(engine::Object& auto_, const RivalesScript* rival, bool esPlayer);
    void TerminoElPlayer(engine::Object& player, std::int32_t lugar);
};

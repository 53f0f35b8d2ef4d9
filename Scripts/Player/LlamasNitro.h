// SPDX-License-Identifier: MIT
#pragma once
// The flames out of the player's exhausts while its nitro burns: shown for the time the
// rival field gives, flickering in length, dying down over their last half second.
#include "engine/engine.h"

class LlamasNitro : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<LlamasNitro> llamasNitro;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    // The flames, hidden while no nitro burns. Their object stands at the exhausts and
    // they stream back from it along its -z, so scaling its z lengthens them.
    engine::Ref<engine::Object> Llamas;
    float Parpadeo = 0.18f;  // how much of their length flickers

private:
    float quedan = 0;  // seconds of burn left
    engine::Vec3 escalaPlena{1, 1, 1};

public:
    static constexpr float kApagandose = 0.5f;  // the last seconds, in which they shrink away

    static void Describe(engine::TypeBuilder<LlamasNitro>& t);
    void OnCreate() override;
    void OnFrame() override;

    // Lights them for `segundos` of game time; a new nitro starts the count again.
    void Encender(float segundos);
    void Apagar();
    bool encendidas() const { return quedan > 0; }
};

// SPDX-License-Identifier: MIT
#pragma once
// The full-screen cover of a scene: it lifts off as the scene starts and comes down
// again on request, through the animation controller on its own object ("FadeSale"
// uncovers, "FadeEntra" covers). It only darkens: it never takes a touch.
#include "engine/engine.h"
#include "engine/ui.h"

class FadeScript : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<FadeScript> fadeScript;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

private:
    engine::Ref<engine::Animator> _animator;

public:
    static void Describe(engine::TypeBuilder<FadeScript>& t);
    void OnCreate() override;
    void OnStart() override;

    // Covers the scene; bound to the buttons that leave it.
    void Desaparece();

private:
    void Disparar(const char* fundido);
};

// SPDX-License-Identifier: MIT
#pragma once
// The music of a scene: one looping song from the synthesiser, started as the scene
// appears. In the race, the last seconds before the flag reaches the line lift the song:
// up a whole tone, a little faster, with a driving arpeggio and hi-hats.
#include "engine/audio.h"
#include "engine/engine.h"

class BanderaManager;

class Musica : public engine::Component {
public:
    engine::Ref<engine::AudioSource> Fuente;
    engine::Ref<BanderaManager> Reloj;  // the race clock; none in the menu
    float SegundosFinal = 10;
    bool Final = false;

    static void Describe(engine::TypeBuilder<Musica>& t);
    void OnFrame() override;

    // A whole tone up: how much the finale raises the song.
    static constexpr float kTonoFinal = 1.122462f;
};

// SPDX-License-Identifier: MIT
// The race heard without a sound device: the engines and the music as the audio model
// holds them, their tone following the race, and the mute over all of them.
#include "tests/support/race_fixture.h"

#include <algorithm>

#include "Scripts/Bandera/BanderaManager.h"
#include "Scripts/Canvas/NitroUIScript.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/SoundsManager/Motores.h"
#include "Scripts/SoundsManager/Musica.h"

namespace prueba {
namespace {

class Sonido : public RaceTest {
protected:
    Motores& Motor() { return *Named("SoundsManager").GetComponent<Motores>(); }
    const engine::Audio::Loop& Loop(const std::string& name) {
        const engine::Audio::Loop* l = E().audio().FindLoop(name);
        EXPECT_NE(l, nullptr) << name;
        static const engine::Audio::Loop none;
        return l ? *l : none;
    }
    float Pitch() { return Loop("MotorJugador").tone.pitch; }
    void Frames(int n) { Run("frames " + std::to_string(n)); }
    void FireNitro() {
        auto* bar = NitroUIScript::De(E()).nitroUIScript.get();
        auto* fill = bar->Relleno->GetComponent<engine::UiRect>();
        fill->anchoredPosition.y = 72;
        fill->sizeDelta.x = 147.5f;
        Frames(4);
        ASSERT_TRUE(bar->BarraLlena);
        ASSERT_EQ(Run("press RivalesManagerNitroParaPlayer").at(0)["result"], "pressed");
    }
};

TEST_F(Sonido, ThePlayersEnginePitchFollowsItsSpeed) {
    EnterRace();
    // The countdown: the engine idles.
    Frames(60);
    EXPECT_NEAR(Motor().velocidad, 0, 0.01);
    const float idle = Pitch();
    EXPECT_NEAR(idle, Motores::TonoDe(0), 0.01);
    // The start winds it up to its cruise, and the pitch and the grit climb with it.
    Run("seconds 7");
    for (int i = 0; i < 5; ++i) {
        Run("seconds 1");
        EXPECT_NEAR(Pitch(), Motores::TonoDe(Motor().velocidad), 1e-4);
        EXPECT_NEAR(Loop("MotorJugador").tone.grit, Motores::AsperezaDe(Motor().velocidad), 1e-4);
    }
    ClearRoad();
    const float cruise = Pitch();
    EXPECT_NEAR(Motor().velocidad, 1, 0.05);
    EXPECT_GT(cruise, idle + 0.5f);
    EXPECT_GT(Loop("MotorJugador").tone.grit, Motores::AsperezaDe(0));

    // The nitro lifts it; it comes back down to the cruise.
    FireNitro();
    Frames(2);
    EXPECT_GT(Pitch(), cruise + 0.2f);
    EXPECT_GT(Motor().velocidad, 1.3f);
    Run("seconds 8");
    EXPECT_NEAR(Pitch(), cruise, 0.02);

    // A hit drops it below the cruise, and it recovers.
    Place("Barrera1", 8);
    float lowest = cruise;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        lowest = std::min(lowest, Pitch());
    }
    EXPECT_LT(lowest, cruise - 0.3f);
    Run("seconds 6");
    EXPECT_NEAR(Pitch(), cruise, 0.02);
}

TEST_F(Sonido, APauseHoldsTheNitrosLiftAndItFadesOnceTheRaceGoesOn) {
    EnterRace();
    Run("seconds 14");  // the countdown, then the engine's climb to its cruise
    ClearRoad();
    FireNitro();
    ASSERT_EQ(Run("press ActivarPanelPausa").at(0)["result"], "pressed");
    Frames(1);
    const float held = Motor().velocidad;
    EXPECT_GT(held, 1.3f);
    Frames(120);  // no time goes by: nothing fades
    EXPECT_EQ(Motor().velocidad, held);
    ASSERT_EQ(Run("press ContinaurJuego").at(0)["result"], "pressed");
    Frames(30);
    EXPECT_LT(Motor().velocidad, held - 0.05f);
    EXPECT_NEAR(Pitch(), Motores::TonoDe(Motor().velocidad), 1e-6);
}

TEST_F(Sonido, TheRivalsEnginesAreQuieterPannedByLaneAndFadeWithDistance) {
    StartRace();
    Run("seconds 3");
    const engine::Object& player = Named("Player");
    const auto& rivals = Motor().Rivales->instanciasRivales;
    ASSERT_EQ(rivals.size(), 4u);
    const float mine = Loop("MotorJugador").tone.volume;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Audio::Loop& l = Loop("MotorRival" + std::to_string(i + 1));
        const float dx = rivals[i]->position().x - player.position().x;
        EXPECT_LT(l.tone.volume, mine * 0.6f);
        EXPECT_GT(l.tone.volume, 0);
        // Left of the player is heard on the left.
        if (std::abs(dx) > 0.5f) { EXPECT_EQ(l.tone.pan < 0, dx < 0); }
    }
    // Sent far up the road, a rival's engine fades.
    engine::Object& far = *rivals[0];
    const float near = Loop("MotorRival1").tone.volume;
    far.SetPosition({far.position().x, far.position().y, player.position().z + 60});
    Frames(1);
    EXPECT_LT(Loop("MotorRival1").tone.volume, near * 0.2f);
}

TEST_F(Sonido, TheMusicLoopsInEachSceneAndLiftsForTheRacesLastTenSeconds) {
    Launch();
    Frames(2);
    EXPECT_EQ(Loop("Musica").clip, "musica-menu");
    EXPECT_EQ(Loop("Musica").group, engine::AudioGroup::Music);
    StartRace();
    EXPECT_EQ(Loop("Musica").clip, "musica-carrera");
    ClearRoad();
    Frames(2);
    auto* clock = Named("BanderaManager").GetComponent<BanderaManager>();
    // The flag comes out at its time and takes its own while to reach the line.
    EXPECT_GT(clock->TiempoRestante(), clock->DuracionCarrera);
    while (clock->TiempoRestante() > 11) Run("seconds 1");
    while (clock->TiempoRestante() > 10.05f) Frames(1);
    EXPECT_EQ(Loop("Musica").tone.pitch, 1);
    Frames(6);
    EXPECT_NEAR(Loop("Musica").tone.pitch, Musica::kTonoFinal, 1e-6);
    EXPECT_EQ(Loop("Musica").tone.grit, 1);
    // The dump lists what loops, by name and tone.
    const auto dump = Dump()["audio"];
    std::vector<std::string> names;
    for (const auto& l : dump["loops"]) names.push_back(l["name"]);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"MotorJugador", "MotorRival1", "MotorRival2", "MotorRival3", "MotorRival4",
                                        "Musica"}));
}

TEST_F(Sonido, SilenciarHoldsEveryLoopAndTheGroupsKeepTheirVolumes) {
    StartRace();
    ASSERT_EQ(Run("press ActivarPanelPausa\npress GMSilenciarJuego").at(1)["result"], "pressed");
    const auto dump = Dump()["audio"];
    EXPECT_EQ(dump["paused"], true);
    EXPECT_EQ(dump["loops"].size(), 6u) << "held, not ended";
    E().audio().SetVolume(engine::AudioGroup::Music, 0.25f);
    EXPECT_EQ(Dump()["audio"]["music"], 0.25f);
    EXPECT_EQ(Dump()["audio"]["effects"], 1);
}

}  // namespace
}  // namespace prueba

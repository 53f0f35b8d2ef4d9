// SPDX-License-Identifier: MIT
// A race heard through the real mixer: the engines and the music sound, and the mute
// silences them with everything else.
#include <cmath>
#include <vector>

#include "platform/desktop/mixer.h"
#include "tests/support/race_fixture.h"

namespace prueba {
namespace {

// The mixer as the engine's sound output, with the output read by the test instead of a device.
struct Altavoz final : engine::AudioBackend {
    platform::desktop::Mixer mixer{48000};
    void Play(std::uint64_t v, const std::string& clip, const engine::VoiceTone& tone, bool loop,
              engine::AudioGroup group) override {
        mixer.Play(v, clip, tone, loop, group);
    }
    void Tune(std::uint64_t v, const engine::VoiceTone& tone) override { mixer.Tune(v, tone); }
    void Stop(std::uint64_t v) override { mixer.Stop(v); }
    void SetPaused(bool paused) override { mixer.SetPaused(paused); }
    void SetVolume(engine::AudioGroup group, float volume) override { mixer.SetVolume(group, volume); }
    // The loudest sample of a tenth of a second, the short fade of what was let go skipped.
    float Peak() {
        std::vector<float> out(2 * 4800);
        mixer.Mix(out.data(), 512);
        mixer.Mix(out.data(), 4800);
        float p = 0;
        for (float x : out) p = std::max(p, std::abs(x));
        return p;
    }
};

class Silencio : public RaceTest {};

TEST_F(Silencio, SilenciarSilencesTheEnginesAndTheMusic) {
    Altavoz altavoz;
    StartRace();
    E().audio().SetBackend(&altavoz);
    // What was already looping when the speaker came is started on it as the race goes on.
    for (const char* fuente : {"Musica", "SoundsManager/MotorJugador"})
        Named(fuente).GetComponent<engine::AudioSource>()->Play();
    Run("seconds 1");
    ASSERT_EQ(altavoz.mixer.playing(), 2u);
    EXPECT_GT(altavoz.Peak(), 0.05f);
    ASSERT_EQ(Run("press ActivarPanelPausa\npress GMSilenciarJuego").at(1)["result"], "pressed");
    Run("seconds 1");
    EXPECT_EQ(altavoz.Peak(), 0);
    ASSERT_EQ(Run("press GMSilenciarJuego").at(0)["result"], "pressed");
    Run("frames 1");
    EXPECT_GT(altavoz.Peak(), 0.05f);
    E().audio().SetBackend(nullptr);
}

}  // namespace
}  // namespace prueba

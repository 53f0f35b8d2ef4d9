// SPDX-License-Identifier: MIT
// The sounds made in code and the mixer that plays them, without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/log.h"
#include "platform/desktop/mixer.h"
#include "platform/desktop/music.h"
#include "platform/desktop/synth.h"

namespace {

using platform::desktop::Clip;
using platform::desktop::ClipNames;
using platform::desktop::Mixer;
using platform::desktop::Synthesize;

// The tests work on plain float buffers: clips come straight from Synthesize, and mixer output is
// pulled by hand through Render, at a fixed 48000 frames a second. Sound is judged by measures
// such as level, peak and likeness, or sample by sample against a reference rendering. Rendering
// moves the voices on, so the order of Play, Stop, SetPaused and Render calls is part of what each
// mixing test checks.
constexpr int kRate = 48000;

// Squaring keeps the two halves of a wave from cancelling: {0.3, -0.3} gives 0.3, where a plain
// mean gives 0. An empty buffer counts as silence, which also avoids a division by zero.
float Rms(const std::vector<float>& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

// How alike two clips are, from -1 to 1, over their common length.
double Likeness(const Clip& a, const Clip& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    // Dividing by both energies takes loudness out: {1, 0} against {-2, 0} gives -2 / sqrt(1 * 4)
    // = -1. A silent clip has no energy to divide by and counts as unlike.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

std::vector<float> Render(Mixer& m, int frames) {
    // Two floats per frame, left then right, while Mix is told the number of frames.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    m.Mix(out.data(), frames);
    return out;
}

TEST(Sounds, EveryClipIsAudibleCleanAndItsOwn) {
    std::vector<Clip> clips;
    for (const std::string& name : ClipNames()) {
        SCOPED_TRACE(name);
        Clip c = Synthesize(name, kRate);
        ASSERT_GT(c.size(), static_cast<std::size_t>(kRate / 50));
        EXPECT_GT(Rms(c), 0.03f);
        EXPECT_LE(Peak(c), 0.9f);
        if (platform::desktop::IsLoopClip(name)) {
            // Its end runs into its start without a jump.
            EXPECT_LT(std::abs(c.back() - c.front()), 0.05f);
        } else {
            // It starts and stops in silence, so it never clicks.
            EXPECT_LT(std::abs(c.front()), 0.01f);
            EXPECT_LT(std::abs(c.back()), 0.01f);
        }
        clips.push_back(std::move(c));
    }
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(std::abs(Likeness(clips[i], clips[j])), 0.8)
                << ClipNames()[i] << " sounds like " << ClipNames()[j];
    EXPECT_TRUE(Synthesize("no-such-sound", kRate).empty());
    EXPECT_GT(Rms(platform::desktop::DefaultBlip(kRate)), 0.03f);
}

TEST(Sounds, TheClipsFollowTheDeviceRate) {
    for (const std::string& name : {std::string("contador"), std::string("bandera")}) {
        const double a = static_cast<double>(Synthesize(name, 44100).size()) / 44100;
        const double b = static_cast<double>(Synthesize(name, 48000).size()) / 48000;
        // Dividing by the rate gives seconds; the 1 ms allowed leaves room for rounding to whole
        // samples.
        EXPECT_NEAR(a, b, 0.001) << name;
    }
}

TEST(Mixing, AVoicePlaysRestartsAndStops) {
    Mixer m(kRate);
    EXPECT_EQ(Rms(Render(m, 512)), 0);
    m.Play(1, "salida", 1, 1, false);
    // Kept as the reference for the restart below.
    const auto first = Render(m, 2048);
    EXPECT_GT(Rms(first), 0.05f);
    // Left and right carry the same sound.
    for (std::size_t i = 0; i < first.size(); i += 2) ASSERT_EQ(first[i], first[i + 1]);
    // Played again, the voice starts over: after the old sound's short fade, the output
    // is the clip's start again.
    Render(m, 3000);
    m.Play(1, "salida", 1, 1, false);
    EXPECT_EQ(m.playing(), 1u);
    const auto again = Render(m, 2048);
    // The index counts floats, so 2 * 512 skips 512 frames, about 11 ms, in which the old sound
    // may still be fading.
    for (std::size_t i = 2 * 512; i < again.size(); ++i) ASSERT_NEAR(again[i], first[i], 1e-6f) << i;
    // Stopped, it fades out within a few milliseconds.
    m.Stop(1);
    // A stopped voice leaves the count at once, although its tail is still to be heard in the next
    // rendering.
    EXPECT_EQ(m.playing(), 0u);
    // 480 frames, or 10 ms, must use up the whole fade, because the rendering after it has to be
    // exactly zero.
    const auto fading = Render(m, kRate / 100);
    EXPECT_GT(Peak(fading), 0);
    EXPECT_EQ(Peak(Render(m, 256)), 0);
}

TEST(Mixing, VolumePitchAndLooping) {
    const int length = static_cast<int>(Synthesize("moverse", kRate).size());
    const struct {
        float volume, pitch;
        bool loop;
        int framesUntilQuiet;  // -1: still playing after three lengths of the clip
    } cases[] = {{1, 1, false, length}, {1, 2, false, length / 2}, {1, 0.5f, false, length * 2}, {1, 1, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        Mixer m(kRate);
        m.Play(7, "moverse", c.volume, c.pitch, c.loop);
        const auto out = Render(m, length * 3);
        std::size_t last = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0) last = i / 2;
        if (c.framesUntilQuiet < 0)
            EXPECT_GT(last, static_cast<std::size_t>(length * 3 - 10));
        else
            EXPECT_NEAR(static_cast<double>(last), c.framesUntilQuiet, 3);
    }
    Mixer loud(kRate), soft(kRate);
    loud.Play(1, "item", 1, 1, false);
    soft.Play(1, "item", 0.25f, 1, false);
    EXPECT_NEAR(Rms(Render(soft, 4096)) / Rms(Render(loud, 4096)), 0.25, 0.01);
}

TEST(Mixing, PauseHoldsEveryVoiceWhereItWas) {
    Mixer paused(kRate), straight(kRate);
    for (Mixer* m : {&paused, &straight}) m->Play(3, "motor", 1, 1, true);
    const auto a = Render(paused, 1000);
    paused.SetPaused(true);
    EXPECT_EQ(Peak(Render(paused, 5000)), 0);
    paused.SetPaused(false);
    const auto b = Render(paused, 1000);
    const auto whole = Render(straight, 2000);
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], whole[i]);
    // a holds 1000 frames, so 2000 floats, and b must go on exactly at whole[2000]. The 5000
    // paused frames may not move the voice, and resuming may not add a fade.
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], whole[a.size() + i]);
}

TEST(Mixing, ManyVoicesStayUnderFullScale) {
    Mixer m(kRate);
    // The voices loop so that they are still sounding at the end of the rendering, and volume 2
    // pushes the sum up further. The level check below keeps a silent mixer from passing.
    for (std::uint64_t v = 0; v < 24; ++v) m.Play(v, ClipNames()[v % ClipNames().size()], 2, 1, true);
    const auto out = Render(m, 8192);
    EXPECT_LE(Peak(out), 1.0f);
    EXPECT_GT(Rms(out), 0.1f);
}

TEST(Mixing, AnUnknownClipBlipsAndIsReportedOnce) {
    engine::Log::Process().SetEcho(false);
    engine::Log::Process().Take();
    Mixer m(kRate);
    for (int i = 0; i < 3; ++i) m.Play(static_cast<std::uint64_t>(i), "trompeta", 1, 1, false);
    m.Play(9, "tambor", 1, 1, false);
    EXPECT_GT(Rms(Render(m, 2048)), 0.01f);
    int warnings = 0;
    for (const auto& l : engine::Log::Process().Take()) warnings += l.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 2);
}

TEST(Mixing, ATuneGlidesPitchPanAndGritWithoutStartingOver) {
    Mixer m(kRate);
    m.Play(4, "motor", {1, 1, 0, 0}, true);
    Render(m, 4800);
    // Panned hard left, the right side falls silent; the left keeps its level.
    m.Tune(4, {1, 1, -1, 0});
    Render(m, 512);  // the glide
    const auto left = Render(m, 4800);
    double l = 0, r = 0;
    for (std::size_t i = 0; i < left.size(); i += 2) {
        l += std::abs(left[i]);
        r += std::abs(left[i + 1]);
    }
    EXPECT_GT(l, 100);
    EXPECT_LT(r, 1e-3);
    // The grit blends in the rough side of the engine, which carries more high partials.
    auto roughness = [](const std::vector<float>& s) {
        double d = 0, a = 0;
        for (std::size_t i = 2; i < s.size(); i += 2) {
            d += std::abs(s[i] - s[i - 2]);
            a += std::abs(s[i]);
        }
        return d / a;
    };
    m.Tune(4, {1, 1, 0, 0});
    Render(m, 512);
    const double smooth = roughness(Render(m, 9600));
    m.Tune(4, {1, 1, 0, 1});
    Render(m, 512);
    EXPECT_GT(roughness(Render(m, 9600)), smooth * 1.5);
    // A tune is no restart, and a voice that does not play takes none.
    EXPECT_EQ(m.playing(), 1u);
    m.Tune(99, {1, 1, 0, 0});
    EXPECT_EQ(m.playing(), 1u);
}

TEST(Mixing, EachGroupHasItsOwnVolume) {
    Mixer m(kRate);
    m.Play(1, "motor", {1, 1, 0, 0}, true, engine::AudioGroup::Effects);
    m.Play(2, "musica-menu", {1, 1, 0, 0}, true, engine::AudioGroup::Music);
    Render(m, 4800);
    m.SetVolume(engine::AudioGroup::Music, 0);
    Render(m, 512);
    const float effectsOnly = Rms(Render(m, 4800));
    EXPECT_GT(effectsOnly, 0.05f);
    m.SetVolume(engine::AudioGroup::Effects, 0);
    Render(m, 512);
    EXPECT_EQ(Peak(Render(m, 4800)), 0);
    m.SetVolume(engine::AudioGroup::Music, 1);
    Render(m, 512);
    EXPECT_GT(Rms(Render(m, 4800)), 0.02f);
}

// The songs, one pass of the loop and a little more, sample by sample as the device
// would get them, with where the loop came back to its start.
struct Pass {
    std::vector<float> samples;
    std::size_t seam = 0;
};
Pass PlaySong(const char* name, float pitch, float lift) {
    const platform::desktop::Song* song = platform::desktop::FindSong(name);
    Pass p;
    if (!song) return p;
    platform::desktop::SongPlayer player;
    const auto length = static_cast<std::size_t>(platform::desktop::SongSeconds(*song) / pitch * kRate);
    p.samples.reserve(length + kRate);
    while (p.samples.size() < length + kRate / 2) {
        p.samples.push_back(player.Next(*song, kRate, pitch, lift));
        if (player.passes() == 1 && p.seam == 0) p.seam = p.samples.size() - 1;
    }
    return p;
}

// How sharply the sound turns at a sample: a click is a corner no instrument makes.
float Corner(const std::vector<float>& s, std::size_t i) {
    return std::abs(s[i] - 2 * s[i - 1] + s[i - 2]);
}
float SharpestCorner(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float most = 0;
    for (std::size_t i = std::max<std::size_t>(from, 2); i < to && i < s.size(); ++i)
        most = std::max(most, Corner(s, i));
    return most;
}

TEST(Music, EachLoopComesBackToItsStartWithoutAClick) {
    const struct {
        const char* song;
        float pitch, lift;
    } cases[] = {{"musica-menu", 1, 0}, {"musica-carrera", 1, 0}, {"musica-carrera", 1.122462f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.song << " lift " << c.lift);
        const Pass p = PlaySong(c.song, c.pitch, c.lift);
        ASSERT_GT(p.seam, static_cast<std::size_t>(kRate * 10));
        const std::vector<float>& s = p.samples;
        EXPECT_GT(Rms(s), 0.03f);
        EXPECT_LE(Peak(s), 0.95f);
        // The seam is the start of a bar, where a downbeat lands as on every other bar
        // line: it turns no more sharply than the sharpest of them, and far less than a
        // cut would.
        const std::size_t window = kRate / 200;
        const float seam = SharpestCorner(s, p.seam - window, p.seam + window);
        const std::size_t bar =
            p.seam / static_cast<std::size_t>(platform::desktop::SongBars(*platform::desktop::FindSong(c.song)));
        float bars = 0;
        for (std::size_t b = bar; b + window < p.seam; b += bar)
            bars = std::max(bars, SharpestCorner(s, b - window, b + window));
        EXPECT_LE(seam, bars * 1.25f + 1e-4f);
        EXPECT_LT(std::abs(s[p.seam] - s[p.seam - 1]), 0.1f);
    }
}

TEST(Music, ALoopIsSeveralSectionsNotOneBarRepeated) {
    for (const char* name : {"musica-menu", "musica-carrera"}) {
        SCOPED_TRACE(name);
        const Pass p = PlaySong(name, 1, 0);
        const int bars = platform::desktop::SongBars(*platform::desktop::FindSong(name));
        ASSERT_GE(bars, 12);
        const std::size_t bar = p.seam / static_cast<std::size_t>(bars);
        // Each section's first bar against the first section's.
        auto barAt = [&](int b) {
            return Clip(p.samples.begin() + static_cast<std::ptrdiff_t>(bar * static_cast<std::size_t>(b)),
                        p.samples.begin() + static_cast<std::ptrdiff_t>(bar * static_cast<std::size_t>(b + 1)));
        };
        const Clip first = barAt(0);
        for (int b = 4; b < bars; b += 4) EXPECT_LT(Likeness(first, barAt(b)), 0.9) << "bar " << b;
    }
    EXPECT_EQ(platform::desktop::FindSong("musica-ascensor"), nullptr);
}

}  // namespace

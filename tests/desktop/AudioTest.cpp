// SPDX-License-Identifier: MIT
// The sounds made in code and the mixer that plays them, without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/log.h"
#include "platform/desktop/mixer.h"
#include "platform/desktop/synth.h"

namespace {

using platform::desktop::Clip;
using platform::desktop::ClipNames;
using platform::desktop::Mixer;
using platform::desktop::Synthesize;

constexpr int kRate = 48000;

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
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

std::vector<float> Render(Mixer& m, int frames) {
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
        EXPECT_NEAR(a, b, 0.001) << name;
    }
}

TEST(Mixing, AVoicePlaysRestartsAndStops) {
    Mixer m(kRate);
    EXPECT_EQ(Rms(Render(m, 512)), 0);
    m.Play(1, "salida", 1, 1, false);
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
    for (std::size_t i = 2 * 512; i < again.size(); ++i) ASSERT_NEAR(again[i], first[i], 1e-6f) << i;
    // Stopped, it fades out within a few milliseconds.
    m.Stop(1);
    EXPECT_EQ(m.playing(), 0u);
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
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], whole[a.size() + i]);
}

TEST(Mixing, ManyVoicesStayUnderFullScale) {
    Mixer m(kRate);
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

}  // namespace

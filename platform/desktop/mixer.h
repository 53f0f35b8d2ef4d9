// SPDX-License-Identifier: MIT
#pragma once
// The mixer under the sound device: one voice per sound source, each playing a clip from
// its start (or a song, made as it plays) at its own volume, pitch, pan and grit, once or
// looping. Playing a voice again restarts it; stopping or restarting fades the old sound
// out over a few milliseconds so that it never clicks, and a change of tone glides over
// one block of output. Safe to call from the game while the device's thread mixes; a
// change of tone and the mixing itself allocate nothing.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services.h"
#include "platform/desktop/music.h"
#include "platform/desktop/synth.h"

namespace platform::desktop {

class Mixer {
public:
    // Makes every clip at that rate.
    explicit Mixer(int rate);

    void Play(std::uint64_t voice, const std::string& clip, const engine::VoiceTone& tone, bool loop,
              engine::AudioGroup group = engine::AudioGroup::Effects);
    void Play(std::uint64_t voice, const std::string& clip, float volume, float pitch, bool loop) {
        Play(voice, clip, {volume, pitch, 0, 0}, loop);
    }
    void Tune(std::uint64_t voice, const engine::VoiceTone& tone);
    void Stop(std::uint64_t voice);
    void SetPaused(bool paused);
    void SetVolume(engine::AudioGroup group, float volume);
    // Fills `frames` stereo frames (left, right, left, ...).
    void Mix(float* out, int frames);

    int rate() const { return rate_; }
    std::size_t playing() const;

private:
    struct Sound {
        Clip clip;
        Clip rough;  // blended in by the grit; empty for none
        const Song* song = nullptr;
    };
    struct Voice {
        const Sound* sound = nullptr;
        double position = 0;  // in samples of the clip
        engine::VoiceTone tone;
        engine::AudioGroup group = engine::AudioGroup::Effects;
        bool loop = false;
        bool started = false;                 // the gains below have been set once
        float left = 0, right = 0, grit = 0;  // where the tone stands, gliding to the asked one
        float fade = 1;                       // falls to 0 while the voice is let go
        bool leaving = false;
        SongPlayer song;
    };
    bool Render(Voice& v, float* out, int frames);  // false once the voice is done
    const Sound* Find(const std::string& clip);

    int rate_;
    std::map<std::string, Sound, std::less<>> sounds_;
    Sound blip_;
    std::set<std::string, std::less<>> warned_;
    mutable std::mutex lock_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::vector<Voice> leaving_;  // sounds cut off, fading out
    std::array<float, 2> volumes_{1, 1};
    bool paused_ = false;
};

// Keeps loud moments under full scale without touching quiet ones.
float SoftLimit(float x);

}  // namespace platform::desktop

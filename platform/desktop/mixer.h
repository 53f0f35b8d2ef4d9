// SPDX-License-Identifier: MIT
#pragma once
// The mixer under the sound device: one voice per sound source, each playing a clip from
// its start at its own volume and pitch, once or looping. Playing a voice again restarts
// it; stopping or restarting fades the old sound out over a few milliseconds so that it
// never clicks. Safe to call from the game while the device's thread mixes.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/synth.h"

namespace platform::desktop {

class Mixer {
public:
    // Makes every clip at that rate.
    explicit Mixer(int rate);

    void Play(std::uint64_t voice, const std::string& clip, float volume, float pitch, bool loop);
    void Stop(std::uint64_t voice);
    void SetPaused(bool paused);
    // Fills `frames` stereo frames (left, right, left, ...).
    void Mix(float* out, int frames);

    int rate() const { return rate_; }
    std::size_t playing() const;

private:
    struct Voice {
        const Clip* clip = nullptr;
        double position = 0;  // in samples of the clip
        double step = 1;
        float volume = 1;
        bool loop = false;
        float fade = 1;  // falls to 0 while the voice is let go
        bool leaving = false;
    };
    bool Render(Voice& v, float* out, int frames);  // false once the voice is done

    int rate_;
    std::map<std::string, Clip, std::less<>> clips_;
    Clip blip_;
    std::set<std::string, std::less<>> warned_;
    mutable std::mutex lock_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::vector<Voice> leaving_;  // sounds cut off, fading out
    bool paused_ = false;
};

// Keeps loud moments under full scale without touching quiet ones.
float SoftLimit(float x);

}  // namespace platform::desktop

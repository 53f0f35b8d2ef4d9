// SPDX-License-Identifier: MIT
#include "platform/desktop/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace platform::desktop {

namespace {
// Mixes the playing voices into interleaved stereo. Play, Tune and Stop change the voice table
// under lock_, and Mix holds the same lock while Render adds voices to the buffer, so a change
// waits for the block in progress. A voice that is stopped or replaced moves to leaving_ and fades
// out there. The clips are synthesised in the constructor, before a voice can ask for them.
constexpr float kMaster = 0.8f;
constexpr float kFadeSeconds = 0.006f;

float Finite(float x, float otherwise, float low, float high) {
    // NaN has to be replaced before the clamp, which would let it through; infinities also become
    // the default rather than a limit.
    return std::clamp(std::isfinite(x) ? x : otherwise, low, high);
}

engine::VoiceTone Checked(const engine::VoiceTone& t) {
    return {Finite(t.volume, 1, 0, 2), Finite(t.pitch, 1, 0.1f, 4), Finite(t.pan, 0, -1, 1), Finite(t.grit, 0, 0, 1)};
}
}  // namespace

// Up to 0.8 the signal is unchanged; above that, tanh bends it towards 1 with no kink at the join.
// 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
float SoftLimit(float x) {
    const float a = std::abs(x);
    if (a <= 0.8f) return x;
    return std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
}

Mixer::Mixer(int rate) : rate_(rate) {
    blip_.clip = DefaultBlip(rate);
    for (const std::string& name : ClipNames()) {
        Sound& s = sounds_[name];
        s.clip = Synthesize(name, rate);
        s.rough = SynthesizeRough(name, rate);
    }
    for (const char* name : {"musica-menu", "musica-carrera"}) sounds_[name].song = FindSong(name);
    leaving_.reserve(32);
}

// Voices keep the returned pointer, so the entries of sounds_ must stay in place once the
// constructor is done. Each missing name is warned about once.
const Mixer::Sound* Mixer::Find(const std::string& clip) {
    if (auto it = sounds_.find(clip); it != sounds_.end()) return &it->second;
    if (warned_.insert(clip).second)
        engine::Log::Process().Warning("There is no sound called '" + clip + "': a soft blip plays instead");
    return &blip_;
}

void Mixer::Play(std::uint64_t voice, const std::string& clip, const engine::VoiceTone& tone, bool loop,
                 engine::AudioGroup group) {
    Voice v;
    v.sound = Find(clip);
    v.tone = Checked(tone);
    v.loop = loop;
    v.group = group;
    std::lock_guard guard(lock_);
    // Replacing a playing voice fades out a copy of the old one while the new one starts, which
    // avoids a click.
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.leaving = true;
        leaving_.push_back(it->second);
        it->second = v;
    } else {
        voices_.emplace(voice, v);
    }
}

void Mixer::Tune(std::uint64_t voice, const engine::VoiceTone& tone) {
    const engine::VoiceTone checked = Checked(tone);
    std::lock_guard guard(lock_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.tone = checked;
}

void Mixer::Stop(std::uint64_t voice) {
    std::lock_guard guard(lock_);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.leaving = true;
        leaving_.push_back(it->second);
        voices_.erase(it);
    }
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard guard(lock_);
    paused_ = paused;
}

void Mixer::SetVolume(engine::AudioGroup group, float volume) {
    std::lock_guard guard(lock_);
    volumes_[static_cast<std::size_t>(group)] = Finite(volume, 1, 0, 1);
}

std::size_t Mixer::playing() const {
    std::lock_guard guard(lock_);
    return voices_.size();
}

bool Mixer::Render(Voice& v, float* out, int frames) {
    // The gains the tone asks for: a pan leaves the near side whole and turns the far
    // side down, so a centred sound plays as loud as it always did.
    const float gain = v.tone.volume * volumes_[static_cast<std::size_t>(v.group)];
    const float wantLeft = gain * std::min(1.0f, 1 - v.tone.pan);
    const float wantRight = gain * std::min(1.0f, 1 + v.tone.pan);
    // A new voice takes its gains at once; later changes glide across one block so that they don't
    // click.
    if (!v.started) {
        v.left = wantLeft;
        v.right = wantRight;
        v.grit = v.tone.grit;
        v.started = true;
    }
    const float glide = 1.0f / static_cast<float>(std::max(frames, 1));
    const float stepLeft = (wantLeft - v.left) * glide, stepRight = (wantRight - v.right) * glide;
    const float stepGrit = (v.tone.grit - v.grit) * glide;
    // At 48000 Hz the fade lasts 0.006 * 48000 = 288 frames.
    const float fadeStep = 1.0f / (kFadeSeconds * static_cast<float>(rate_));
    const Sound& sound = *v.sound;
    const Clip& clip = sound.clip;
    // Both versions are read at the same index, so the rough one is used only if the lengths
    // match.
    const bool rough = !sound.rough.empty() && sound.rough.size() == clip.size();
    const auto size = static_cast<double>(clip.size());
    if (!sound.song && clip.empty()) return false;
    for (int i = 0; i < frames; ++i) {
        float s;
        if (sound.song) {
            s = v.song.Next(*sound.song, rate_, v.tone.pitch, v.tone.grit);
            if (!v.loop && v.song.passes() > 0) return false;
        } else {
            if (v.position >= size) {
                if (!v.loop) return false;
                // Keeps the part past the end, so the loop stays in time: 101.5 in a clip of 100
                // becomes 1.5.
                v.position = std::fmod(v.position, size);
            }
            const auto at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            // The last sample blends into the first when looping, otherwise into silence.
            const std::size_t after = at + 1 < clip.size() ? at + 1 : 0;
            const bool wraps = at + 1 < clip.size() || v.loop;
            const float next = wraps ? clip[after] : 0.0f;
            s = clip[at] + (next - clip[at]) * frac;
            if (rough) {
                const float r0 = sound.rough[at], r1 = wraps ? sound.rough[after] : 0.0f;
                s += (r0 + (r1 - r0) * frac - s) * v.grit;
            }
            v.position += v.tone.pitch;
        }
        s *= v.fade;
        out[2 * i] += s * v.left;
        out[2 * i + 1] += s * v.right;
        v.left += stepLeft;
        v.right += stepRight;
        v.grit += stepGrit;
        if (v.leaving) {
            v.fade -= fadeStep;
            if (v.fade <= 0) return false;
        }
    }
    // Lands exactly on the targets, so rounding in the steps does not build up.
    v.left = wantLeft;
    v.right = wantRight;
    v.grit = v.tone.grit;
    return true;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard guard(lock_);
    // Voices are not rendered while paused, so they resume from the same place; the buffer is
    // already silent.
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Render(it->second, out, frames))
            ++it;
        else
            it = voices_.erase(it);
    }
    std::erase_if(leaving_, [&](Voice& v) { return !Render(v, out, frames); });
    // Limits the sum, not each voice: a sum of 1.5 becomes 1.2 and then about 0.99.
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i] * kMaster);
}

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
#include "platform/desktop/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace platform::desktop {

namespace {
constexpr float kMaster = 0.8f;
constexpr float kFadeSeconds = 0.006f;
}  // namespace

float SoftLimit(float x) {
    const float a = std::abs(x);
    if (a <= 0.8f) return x;
    return std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
}

Mixer::Mixer(int rate) : rate_(rate), blip_(DefaultBlip(rate)) {
    for (const std::string& name : ClipNames()) clips_.emplace(name, Synthesize(name, rate));
}

void Mixer::Play(std::uint64_t voice, const std::string& clip, float volume, float pitch, bool loop) {
    const Clip* c = nullptr;
    if (auto it = clips_.find(clip); it != clips_.end()) {
        c = &it->second;
    } else {
        c = &blip_;
        if (warned_.insert(clip).second)
            engine::Log::Process().Warning("There is no sound called '" + clip + "': a soft blip plays instead");
    }
    Voice v;
    v.clip = c;
    v.step = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.1f, 4.0f);
    v.volume = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 2.0f);
    v.loop = loop;
    std::lock_guard guard(lock_);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.leaving = true;
        leaving_.push_back(it->second);
        it->second = v;
    } else {
        voices_.emplace(voice, v);
    }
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

std::size_t Mixer::playing() const {
    std::lock_guard guard(lock_);
    return voices_.size();
}

bool Mixer::Render(Voice& v, float* out, int frames) {
    const Clip& clip = *v.clip;
    const auto size = static_cast<double>(clip.size());
    if (clip.empty()) return false;
    const float fadeStep = 1.0f / (kFadeSeconds * static_cast<float>(rate_));
    for (int i = 0; i < frames; ++i) {
        if (v.position >= size) {
            if (!v.loop) return false;
            v.position = std::fmod(v.position, size);
        }
        const auto at = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        const float next = at + 1 < clip.size() ? clip[at + 1] : (v.loop ? clip[0] : 0.0f);
        const float s = (clip[at] + (next - clip[at]) * frac) * v.volume * v.fade;
        out[2 * i] += s;
        out[2 * i + 1] += s;
        v.position += v.step;
        if (v.leaving) {
            v.fade -= fadeStep;
            if (v.fade <= 0) return false;
        }
    }
    return true;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard guard(lock_);
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Render(it->second, out, frames))
            ++it;
        else
            it = voices_.erase(it);
    }
    std::erase_if(leaving_, [&](Voice& v) { return !Render(v, out, frames); });
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i] * kMaster);
}

}  // namespace platform::desktop

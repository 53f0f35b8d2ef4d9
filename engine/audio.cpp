// SPDX-License-Identifier: MIT
#include "engine/audio.h"

#include "engine/engine.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("music", &AudioSource::music);
    t.method("Play", &AudioSource::Play);
    t.method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    object().engine().audio().Play(*this);
}

void AudioSource::Stop() {
    object().engine().audio().Stop(*this);
}

Audio::Audio(AudioBackend* backend) : backend_(backend ? backend : &null_) {}

void Audio::SetBackend(AudioBackend* backend) {
    backend_ = backend ? backend : &null_;
    backend_->SetPaused(paused_);
}

namespace {
std::uint64_t VoiceOf(const AudioSource& s) {
    return (static_cast<std::uint64_t>(s.handle().index) << 32u) | s.handle().serial;
}
}  // namespace

void Audio::Play(AudioSource& source) {
    if (played_.size() < 10000) played_.push_back(source.object().name());
    backend_->Play(VoiceOf(source), source.clip, VolumeOf(source), source.pitch, source.loop);
}

void Audio::Stop(AudioSource& source) {
    backend_->Stop(VoiceOf(source));
}

void Audio::SetVolumes(float all, float effects, float music) {
    all_ = all;
    effects_ = effects;
    music_ = music;
}

float Audio::VolumeOf(const AudioSource& source) const {
    return source.volume * all_ * (source.music ? music_ : effects_);
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetPaused(paused);
}

std::vector<std::string> Audio::TakePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

// Keeps a list of the looping sounds in step with what the backend is told to play. A source hands
// its calls to the engine's Audio, which identifies the voice by the source's handle, updates the
// list and then calls the backend. The pause and the group volumes are held here too, so that a
// backend set later can be given them.
void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("pan", &AudioSource::pan);
    t.field("grit", &AudioSource::grit);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("music", &AudioSource::music);
    t.method("Play", &AudioSource::Play);
    t.method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    // Runs at each enabling, not just the first, so a source switched off and on starts its clip
    // again.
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

void AudioSource::Tune() {
    object().engine().audio().Tune(*this);
}

// backend_ is never null, so the calls below need no test for it.
Audio::Audio(AudioBackend* backend) : backend_(backend ? backend : &null_) {
    loops_.reserve(16);
}

void Audio::SetBackend(AudioBackend* backend) {
    backend_ = backend ? backend : &null_;
    backend_->SetPaused(paused_);
    for (AudioGroup g : {AudioGroup::Effects, AudioGroup::Music}) backend_->SetVolume(g, volume(g));
}

namespace {
std::uint64_t VoiceOf(const AudioSource& s) {
    // The index fills the upper half and the serial the lower: index 2 with serial 5 gives 2 *
    // 2^32 + 5. An index used again with another serial is thus a different voice.
    return (static_cast<std::uint64_t>(s.handle().index) << 32u) | s.handle().serial;
}
}  // namespace

void Audio::Play(AudioSource& source) {
    // The cap bounds the log when nobody takes it; later starts still play but are not recorded.
    if (played_.size() < 10000) played_.push_back(source.object().name());
    const std::uint64_t voice = VoiceOf(source);
    auto it = std::find_if(loops_.begin(), loops_.end(), [voice](const Loop& l) { return l.voice == voice; });
    if (source.loop) {
        Loop l{voice, source.object().name(), source.clip, source.group(), source.tone()};
        // A restarted loop keeps its place in the list, so a place remembered in loopAt_ stays
        // right.
        if (it != loops_.end())
            *it = std::move(l);
        else
            loops_.push_back(std::move(l));
    } else if (it != loops_.end()) {
        loops_.erase(it);  // the voice now plays a sound that ends by itself
    }
    backend_->Play(voice, source.clip, source.tone(), source.loop, source.group());
}

void Audio::Tune(AudioSource& source) {
    const std::uint64_t voice = VoiceOf(source);
    // A voice is in the list at most once (a new start replaces its entry), so the place
    // it was found at last time is tried first; the list is searched only when it moved.
    std::size_t& at = source.loopAt_;
    // The size is tested first, since the list may have shrunk since the last call.
    if (at >= loops_.size() || loops_[at].voice != voice) {
        at = 0;
        while (at < loops_.size() && loops_[at].voice != voice) ++at;
    }
    // For a source without a looping sound the search ends at the list's size, and only the
    // backend is told.
    if (at < loops_.size()) loops_[at].tone = source.tone();
    backend_->Tune(voice, source.tone());
}

void Audio::Stop(AudioSource& source) {
    const std::uint64_t voice = VoiceOf(source);
    std::erase_if(loops_, [voice](const Loop& l) { return l.voice == voice; });
    backend_->Stop(voice);
}

void Audio::SetVolumes(float all, float effects, float music) {
    // The product is clamped, not its factors: 0.5 of everything and 0.8 of effects give 0.4,
    // while 2 and 0.5 give 1.
    SetVolume(AudioGroup::Effects, all * effects);
    SetVolume(AudioGroup::Music, all * music);
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetPaused(paused);
}

void Audio::SetVolume(AudioGroup group, float volume) {
    // std::clamp would let NaN through, so anything not finite becomes full volume; 1.5 becomes 1
    // and -0.2 becomes 0.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    volumes_[static_cast<std::size_t>(group)] = v;
    backend_->SetVolume(group, v);
}

const Audio::Loop* Audio::FindLoop(std::string_view name) const {
    // The pointer leads into the list itself, so it must not be kept across a later Play or Stop.
    for (const Loop& l : loops_)
        if (l.name == name) return &l;
    return nullptr;
}

std::vector<std::string> Audio::TakePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

}  // namespace engine

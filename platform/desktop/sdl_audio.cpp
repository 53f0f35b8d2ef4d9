// SPDX-License-Identifier: MIT
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"

namespace platform::desktop {

namespace {

// Whether there is anything to play sound on: a sound server's socket or a card the
// kernel knows. Asked first, so that a machine without sound gets one line in the log
// and not the sound library's complaints.
bool AnyOutput() {
    if (const char* forced = std::getenv("SDL_AUDIODRIVER"); forced && *forced) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(run) / socket, ec)) return true;
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return false;  // a kernel without sound cards at all
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") == std::string::npos;
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (!AnyOutput()) {
        engine::Log::Process().Warning("No sound device: no sound server and no sound card; the game goes on silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Process().Warning(std::string("No sound: ") + SDL_GetError() + "; the game goes on silent");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        engine::Log::Process().Warning(std::string("No sound device: ") + SDL_GetError() + "; the game goes on silent");
        return false;
    }
    // The clips are made at the device's own rate, before the device starts asking.
    mixer_ = std::make_unique<Mixer>(have.freq);
    engine::Log::Process().Info(std::string("Sound through ") + SDL_GetCurrentAudioDriver() + " at " +
                                std::to_string(have.freq) + " Hz");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (audio->mixer_)
        audio->mixer_->Mix(out, frames);
    else
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}

void SdlAudio::Play(std::uint64_t source, const std::string& clip, const engine::VoiceTone& tone, bool loop,
                    engine::AudioGroup group) {
    if (mixer_) mixer_->Play(source, clip, tone, loop, group);
}

void SdlAudio::Tune(std::uint64_t source, const engine::VoiceTone& tone) {
    if (mixer_) mixer_->Tune(source, tone);
}

void SdlAudio::SetVolume(engine::AudioGroup group, float volume) {
    if (mixer_) mixer_->SetVolume(group, volume);
}

void SdlAudio::Stop(std::uint64_t source) {
    if (mixer_) mixer_->Stop(source);
}

void SdlAudio::SetPaused(bool paused) {
    if (mixer_) mixer_->SetPaused(paused);
}

}  // namespace platform::desktop

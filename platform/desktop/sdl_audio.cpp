// SPDX-License-Identifier: MIT
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"

namespace platform::desktop {

// Plays the game's sound by letting SDL's audio thread pull mixed samples through Fill, while the
// game's calls go to the same mixer. Open makes the mixer first and then tries the device, so the
// callback has something to read from its first run. If SDL's audio subsystem could not be
// started, a watcher thread repeats the probe and posts a device-added event, and the main thread
// answers it in DeviceAdded. Once the subsystem is up, SDL's own events report devices and no
// watcher is started.
bool AnySoundOutput() {
    // Asked first, so that a machine without sound gets one line in the log and not the
    // sound library's complaints.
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

SdlAudio::SdlAudio() : SdlAudio(&AnySoundOutput) {}

SdlAudio::SdlAudio(Probe anyOutput) : anyOutput_(std::move(anyOutput)) {}

SdlAudio::~SdlAudio() {
    // The watcher uses this object's members, so it is joined first. The device is closed before
    // mixer_ is destroyed, since Fill reads it.
    StopWatching();
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::MakeClips() {
    // The clips are made once, before any device asks for them; a device of another rate
    // is fed through SDL's converter.
    if (!mixer_) mixer_ = std::make_unique<Mixer>(kRate);
}

bool SdlAudio::Open() {
    MakeClips();
    std::string why;
    if (OpenDevice(why)) return true;
    engine::Log::Process().Warning("No sound device: " + why + "; the game goes on silent until one appears");
    toldSilent_ = true;
    // With the subsystem up, SDL itself announces new devices, so the watcher is needed only when
    // it is not.
    if (!subsystem_) Watch();
    return false;
}

bool SdlAudio::OpenDevice(std::string& why) {
    if (!subsystem_) {
        if (!anyOutput_()) {
            why = "no sound server and no sound card";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return false;
        }
        // Stays true even if opening the device fails below, so later attempts skip the probe and
        // the start-up.
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Allowing no changes (the last 0) makes SDL convert, so Fill always gets 48000 Hz stereo
    // floats; 512 frames last about 10.7 ms.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        why = SDL_GetError();
        return false;
    }
    engine::Log::Process().Info(std::string("Sound through ") + SDL_GetCurrentAudioDriver() + " at " +
                                std::to_string(kRate) + " Hz");
    toldSilent_ = false;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::DeviceAdded() {
    if (device_ || !mixer_) return;
    // Joins the watcher that may have posted this event, because Watch does nothing while the old
    // thread is still joinable.
    StopWatching();
    std::string why;
    if (OpenDevice(why)) return;
    // The watcher can bring us here every two seconds while opening keeps failing, so the warning
    // is given only once.
    if (!toldSilent_) {
        engine::Log::Process().Warning("No sound device: " + why + "; the game goes on silent until one appears");
        toldSilent_ = true;
    }
    if (!subsystem_) Watch();
}

void SdlAudio::DeviceRemoved(std::uint32_t device) {
    if (!device_ || device != device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    engine::Log::Process().Info("The sound device went away; sound moves to the default device");
    std::string why;
    if (!OpenDevice(why)) {
        engine::Log::Process().Warning("No sound device: " + why + "; the game goes on silent until one appears");
        toldSilent_ = true;
    }
}

void SdlAudio::Watch() {
    if (watcher_.joinable()) return;
    stopWatching_ = false;
    watcher_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(watchLock_);
        while (!stopWatching_) {
            if (watchWake_.wait_for(lock, std::chrono::seconds(2), [this] { return stopWatching_; })) break;
            // The probe runs unlocked so that StopWatching can set its flag meanwhile; the flag is
            // read again afterwards, before any event is posted.
            lock.unlock();
            const bool found = anyOutput_();
            lock.lock();
            if (found && !stopWatching_) {
                // The main thread opens it when it reads its events.
                SDL_Event e{};
                e.type = SDL_AUDIODEVICEADDED;
                e.adevice.which = 0;
                e.adevice.iscapture = 0;
                SDL_PushEvent(&e);
                break;
            }
        }
    });
}

void SdlAudio::StopWatching() {
    {
        // Setting the flag under the lock keeps the wake-up from falling between the watcher's
        // check and its sleep. The lock is released before the join, as the watcher needs it to
        // finish.
        std::lock_guard<std::mutex> lock(watchLock_);
        stopWatching_ = true;
    }
    watchWake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes, so 4096 bytes make 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (audio->mixer_)
        audio->mixer_->Mix(out, frames);
    else
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}

void SdlAudio::Play(std::uint64_t source, const std::string& clip, const engine::VoiceTone& tone, bool loop,
                    engine::AudioGroup group) {
    // Needs the clips made but no open device, so calls reach the mixer during silence too.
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

// SPDX-License-Identifier: MIT
#pragma once
// The engine's sound output on the desktop: the mixer on SDL's audio device. Without a
// device the game goes on silent and opens one as soon as one appears; a device that goes
// away gives way to the new default one. The log says each change once.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services.h"
#include "platform/desktop/mixer.h"

namespace platform::desktop {

class SdlAudio final : public engine::AudioBackend {
public:
    // `anyOutput` tells whether there is anything to play sound on (a sound server or a
    // card); it is asked off the main thread while the game is silent.
    using Probe = std::function<bool()>;
    SdlAudio();
    explicit SdlAudio(Probe anyOutput);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device; false (silent until a device appears) when there is none.
    bool Open();
    // The clips, which Open makes when they are not made yet: the slow part, which may
    // run on another thread than the main one while nothing else uses the sound.
    void MakeClips();
    // From the window's events, at the start of a frame: an output device appeared, or
    // the one with that id went away.
    void DeviceAdded();
    void DeviceRemoved(std::uint32_t device);
    bool playing() const { return device_ != 0; }
    std::uint32_t device() const { return device_; }

    void Play(std::uint64_t source, const std::string& clip, const engine::VoiceTone& tone, bool loop,
              engine::AudioGroup group) override;
    void Tune(std::uint64_t source, const engine::VoiceTone& tone) override;
    void SetVolume(engine::AudioGroup group, float volume) override;
    void Stop(std::uint64_t source) override;
    void SetPaused(bool paused) override;

    static constexpr int kRate = 48000;

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    bool OpenDevice(std::string& why);
    // While silent with nothing to play on, a thread asks the probe now and then and tells
    // the main thread (through SDL's event queue) once there is.
    void Watch();
    void StopWatching();

    Probe anyOutput_;
    std::unique_ptr<Mixer> mixer_;
    std::uint32_t device_ = 0;  // SDL's audio device
    bool subsystem_ = false;
    bool toldSilent_ = false;  // the log said the game is silent, and has not said otherwise since

    std::thread watcher_;
    std::mutex watchLock_;
    std::condition_variable watchWake_;
    bool stopWatching_ = false;
};

// Whether this machine has a sound server's socket or a sound card the kernel knows.
bool AnySoundOutput();

}  // namespace platform::desktop

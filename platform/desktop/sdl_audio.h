// SPDX-License-Identifier: MIT
#pragma once
// The engine's sound output on the desktop: the mixer on SDL's audio device. Without a
// device the game goes on silent, after one line in the log.
#include <cstdint>
#include <memory>

#include "engine/services.h"
#include "platform/desktop/mixer.h"

namespace platform::desktop {

class SdlAudio final : public engine::AudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device; false (and silent from then on) when there is none.
    bool Open();
    void Play(std::uint64_t source, const std::string& clip, const engine::VoiceTone& tone, bool loop,
              engine::AudioGroup group) override;
    void Tune(std::uint64_t source, const engine::VoiceTone& tone) override;
    void SetVolume(engine::AudioGroup group, float volume) override;
    void Stop(std::uint64_t source) override;
    void SetPaused(bool paused) override;

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    std::unique_ptr<Mixer> mixer_;
    std::uint32_t device_ = 0;  // SDL's audio device
    bool subsystem_ = false;
};

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
#pragma once
// The audio model: sources that play their clip from its start (restarting if already
// playing) and a global pause. Every start is recorded by name for the state dump.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/services.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    static void Describe(TypeBuilder<AudioSource>& t);
    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void Stop();
};

class Audio {
public:
    explicit Audio(AudioBackend* backend);
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Names of the sources played since the last call.
    std::vector<std::string> TakePlayed();
    const std::vector<std::string>& played() const { return played_; }
    void SetBackend(AudioBackend* backend);

private:
    NullAudio null_;
    AudioBackend* backend_;
    bool paused_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine

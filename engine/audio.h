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
    bool music = false;  // heard at the music's volume; else at the sound effects'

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
    // The player's volumes, from 0 to 1: of everything, of the effects, of the music. A
    // source starts at its own volume times these; muting (SetPaused) is apart.
    void SetVolumes(float all, float effects, float music);
    // What a source starts at now.
    float VolumeOf(const AudioSource& source) const;
    // Names of the sources played since the last call.
    std::vector<std::string> TakePlayed();
    const std::vector<std::string>& played() const { return played_; }
    void SetBackend(AudioBackend* backend);

private:
    NullAudio null_;
    AudioBackend* backend_;
    bool paused_ = false;
    float all_ = 1, effects_ = 1, music_ = 1;
    std::vector<std::string> played_;
};

}  // namespace engine

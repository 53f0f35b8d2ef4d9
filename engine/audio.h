// SPDX-License-Identifier: MIT
#pragma once
// The audio model: sources that play their clip from its start (restarting if already
// playing), a global pause, and a volume for each group of sounds. Every start is
// recorded by name for the state dump, and the looping sounds are held with their tone
// while they play, so that a run without a sound device sees what would be heard.
#include <array>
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
    float pan = 0;   // -1 left to 1 right
    float grit = 0;  // 0 smooth to 1 harsh, for the sounds that have a rough side
    bool loop = false;
    bool playOnAwake = false;
    bool music = false;  // heard at the music's volume; else at the sound effects'

    static void Describe(TypeBuilder<AudioSource>& t);
    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void Stop();
    // Gives the sound that plays this source's volume, pitch, pan and grit, from where it is.
    void Tune();

    VoiceTone tone() const { return {volume, pitch, pan, grit}; }
    AudioGroup group() const { return music ? AudioGroup::Music : AudioGroup::Effects; }

private:
    friend class Audio;
    std::size_t loopAt_ = 0;  // where the audio last found this source's looping sound in its list
};

class Audio {
public:
    // A looping sound that plays: whose it is and how it sounds now.
    struct Loop {
        std::uint64_t voice = 0;
        std::string name;  // the source's object
        std::string clip;
        AudioGroup group = AudioGroup::Effects;
        VoiceTone tone;
    };

    explicit Audio(AudioBackend* backend);
    void Play(AudioSource& source);
    void Tune(AudioSource& source);
    void Stop(AudioSource& source);
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Each group's volume, 0 to 1 (both 1 at first), over every sound of it, the ones
    // that play included.
    void SetVolume(AudioGroup group, float volume);
    float volume(AudioGroup group) const { return volumes_[static_cast<std::size_t>(group)]; }
    // The looping sounds that play, in the order they started. A pause keeps them here:
    // they are held, not ended.
    const std::vector<Loop>& loops() const { return loops_; }
    // The looping sound of the object of that name; null when none plays.
    const Loop* FindLoop(std::string_view name) const;
    // The player's volumes, from 0 to 1: of everything, of the effects, of the music; the
    // groups get everything's share times their own. Muting (SetPaused) is apart.
    void SetVolumes(float all, float effects, float music);
    // Names of the sources played since the last call.
    std::vector<std::string> TakePlayed();
    const std::vector<std::string>& played() const { return played_; }
    void SetBackend(AudioBackend* backend);

private:
    NullAudio null_;
    AudioBackend* backend_;
    bool paused_ = false;
    std::array<float, 2> volumes_{1, 1};
    std::vector<std::string> played_;
    std::vector<Loop> loops_;
};

}  // namespace engine

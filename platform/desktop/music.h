// SPDX-License-Identifier: MIT
#pragma once
// The game's music, played by the synthesiser as it goes: each song is a loop of
// sections (chords, a tune, a bass line, drums) read from notes in code, so no recording
// is needed. A player makes one sample at a time on the audio thread and never allocates;
// its voices run on across the loop's end, so the seam sounds like any other bar line.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform::desktop {

struct Song;

// The song of that name ("musica-menu", "musica-carrera"); null for any other.
const Song* FindSong(std::string_view name);
// One pass of the loop at its own tempo, in seconds, and in bars.
double SongSeconds(const Song& song);
int SongBars(const Song& song);

class SongPlayer {
public:
    // The next sample at `rate`. `pitch` speeds the song up and raises its key together,
    // as a faster tape would; `lift` (0 to 1) adds the driving parts of a finale. Both
    // are taken at the next bar line, so a change never lands in the middle of a phrase.
    float Next(const Song& song, int rate, float pitch, float lift);
    // How many times the loop has come back to its start.
    std::uint32_t passes() const { return passes_; }

private:
    struct Tone {  // a pitched voice
        double phase = 0;
        double frequency = 0;
        float envelope = 0;  // where the note's shape is
        float level = 0;     // follows the envelope over a couple of milliseconds
        bool held = false;
    };
    void Step(const Song& song);
    float Voices(int rate);

    double stepPosition_ = 0;  // samples into the current sixteenth
    int step_ = -1;            // sixteenths into the loop
    std::uint32_t passes_ = 0;
    float pitch_ = 1, lift_ = 0;              // as taken at the last bar line
    float pitchWanted_ = 1, liftWanted_ = 0;  // as asked
    double stepSamples_ = 0;
    Tone lead_, bass_, arp_;
    std::array<Tone, 3> pad_;
    float kick_ = 0, kickLevel_ = 0;
    double kickPhase_ = 0, kickSweep_ = 0;
    float snare_ = 0, snareLevel_ = 0, hat_ = 0, hatLevel_ = 0;
    float leadFilter_ = 0, bassFilter_ = 0, hatFilter_ = 0, snareLow_ = 0, snareBand_ = 0;
    std::uint32_t noise_ = 12345u;
    float songDrums_ = 1;
    // Per-sample factors of the envelopes at the rate in use, worked out once.
    struct Factors {
        float leadSustain, leadRelease, bassDecay, bassRelease, arpDecay, kickDecay, kickSweep, snareDecay, hatDecay,
            smooth, padAttack, snareTune;
    } k_{};
    int rate_ = 0;
};

}  // namespace platform::desktop

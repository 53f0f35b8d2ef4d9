// SPDX-License-Identifier: MIT
#include "platform/desktop/music.h"

#include <cmath>

namespace platform::desktop {

namespace {

constexpr double kTau = 6.283185307179586;

// Four bars. The tune and the bass are written in eighths, the drums in sixteenths.
// A digit or letter is a step of the song's scale from its key ('0' the key itself, 'a'
// the tenth step); '-' holds the note before, '.' lets it go. The bass counts from each
// bar's chord: 'r' its root, 'f' its fifth, 'o' the root an octave up.
struct Section {
    std::array<int, 4> chords;  // the step of the scale each bar's chord stands on
    const char* tune;           // 32 eighths
    const char* bass;           // 8 eighths, every bar
    const char* kick;           // 16 sixteenths, every bar
    const char* snare;
    const char* hat;
};

}  // namespace

struct Song {
    double bpm;
    int key;  // semitones from A4
    bool minor;
    float drums;  // how loud the drums play
    const Section* sections;
    int count;
};

namespace {

// The menu: unhurried, in a major key, the drums in the background.
constexpr Section kMenu[] = {
    {{0, 4, 5, 3},
     "4-3-2-3-4-4-4---3-3-3---4-6-6---",
     "r---f---",
     "x.......x.......",
     "................",
     "....x.......x..."},
    {{1, 4, 0, 5},
     "2-3-4-5-6-5-4---4-5-6-7-5-------",
     "r-f-o-f-",
     "x.......x.......",
     "........x.......",
     "..x...x...x...x."},
    {{0, 4, 5, 3},
     "4-3-2-3-4-4-4-2-3-3-4-3-2-0-----",
     "r---f-r-",
     "x.......x...x...",
     "........x.......",
     "..x...x...x...x."},
};

// The race: quick, in a minor key; the third section climbs, the last one drives home.
constexpr Section kCarrera[] = {
    {{0, 5, 2, 6},
     "0.0.2-4-5-4-2-0-2.2.4-7-6---4---",
     "r.r.r.rf",
     "x...x...x...x...",
     "....x.......x...",
     "..x...x...x...x."},
    {{3, 0, 4, 4},
     "7-7-9-7-5---4---4-5-7-5-4-2-1---",
     "r-.rf-.o",
     "x..x..x.x...x...",
     "....x.......x...",
     "..x.x.x.x.x.x.x."},
    {{5, 6, 0, 0},
     "4.4.4.5.7-5-4---2.2.2.4.5-4-2-..",
     "r.o.r.o.",
     "x.......x.......",
     "........x.......",
     "x.x.x.x.x.x.x.x."},
    {{0, 5, 3, 4},
     "7-7-9-a-9-7-5---4-5-7-9-7-------",
     "r-rfr-ro",
     "x...x...x...x...",
     "....x.......x.xx",
     "xxx.xxx.xxx.xxx."},
};

constexpr Song kSongs[] = {
    {100, 3, false, 0.6f, kMenu, 3},
    {128, 0, true, 1.0f, kCarrera, 4},
};

double Frequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Semitones above the key of a step of the scale, any octave.
int Semitones(const Song& song, int step) {
    static constexpr int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    const int within = step - 7 * octave;
    return (song.minor ? minor : major)[within] + 12 * octave;
}

int StepOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    return -1;
}

float Decay(double seconds, int rate) {
    return static_cast<float>(std::exp(-1.0 / (seconds * rate)));
}

}  // namespace

const Song* FindSong(std::string_view name) {
    if (name == "musica-menu") return &kSongs[0];
    if (name == "musica-carrera") return &kSongs[1];
    return nullptr;
}

int SongBars(const Song& song) {
    return 4 * song.count;
}

double SongSeconds(const Song& song) {
    return SongBars(song) * 4 * 60.0 / song.bpm;
}

void SongPlayer::Step(const Song& song) {
    const int steps = 16 * SongBars(song);
    step_ = (step_ + 1) % steps;
    if (step_ == 0 && stepSamples_ > 0) ++passes_;
    const int bar = step_ / 16, within = step_ % 16;
    const Section& section = song.sections[bar / 4];
    const int chord = section.chords[static_cast<std::size_t>(bar % 4)];
    if (within == 0) {
        pitch_ = pitchWanted_;
        lift_ = liftWanted_;
        stepSamples_ = rate_ * 60.0 / (song.bpm * pitch_) / 4;
        for (std::size_t i = 0; i < pad_.size(); ++i) {
            pad_[i].frequency = Frequency(song.key - 12 + Semitones(song, chord + 2 * static_cast<int>(i))) * pitch_;
            pad_[i].held = true;
        }
    }
    auto play = [this](Tone& t, int semitones) {
        t.frequency = Frequency(semitones) * pitch_;
        t.envelope = 1;
        t.held = true;
    };
    if (within % 2 == 0) {
        const int eighth = within / 2;
        const char n = section.tune[(bar % 4) * 8 + eighth];
        if (n == '.') lead_.held = false;
        if (const int s = StepOf(n); s >= 0) play(lead_, song.key + Semitones(song, s));
        const char b = section.bass[eighth];
        if (b == '.') bass_.held = false;
        const int above = b == 'r' ? 0 : b == 'f' ? 4 : b == 'o' ? 7 : -1;
        if (above >= 0) play(bass_, song.key - 24 + Semitones(song, chord + above));
    }
    const bool lifted = lift_ > 0.5f;
    if (section.kick[within] == 'x' || (lifted && within % 4 == 0)) {
        kick_ = 1;
        kickSweep_ = 1;
    }
    if (section.snare[within] == 'x') snare_ = 1;
    if (section.hat[within] == 'x' || lifted) hat_ = within % 4 == 2 ? 1.0f : 0.6f;
    if (lifted) play(arp_, song.key + 12 + Semitones(song, chord + 2 * (within % 3)));
}

float SongPlayer::Voices(int rate) {
    auto advance = [rate](double& phase, double frequency) {
        phase += frequency / rate;
        phase -= std::floor(phase);
    };
    auto follow = [this](float& level, float envelope) { level += (envelope - level) * k_.smooth; };
    auto noise = [this] {
        noise_ = noise_ * 1664525u + 1013904223u;
        return static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
    };

    // The tune: a hollow pulse, softened.
    advance(lead_.phase, lead_.frequency);
    lead_.envelope = lead_.held ? 0.6f + (lead_.envelope - 0.6f) * k_.leadSustain : lead_.envelope * k_.leadRelease;
    follow(lead_.level, lead_.envelope);
    leadFilter_ += 0.22f * ((lead_.phase < 0.3 ? 1.0f : -1.0f) - leadFilter_);
    float out = 0.2f * leadFilter_ * lead_.level;

    // The bass: a plucked saw through a low filter.
    advance(bass_.phase, bass_.frequency);
    bass_.envelope *= bass_.held ? k_.bassDecay : k_.bassRelease;
    follow(bass_.level, bass_.envelope);
    bassFilter_ += 0.06f * (static_cast<float>(2 * bass_.phase - 1) - bassFilter_);
    out += 0.5f * bassFilter_ * bass_.level;

    // The chord: three soft triangles.
    for (Tone& p : pad_) {
        advance(p.phase, p.frequency);
        p.envelope = p.held ? 1.0f : 0.0f;
        p.level += (p.envelope - p.level) * k_.padAttack;
        out += 0.05f * static_cast<float>(4 * std::abs(p.phase - 0.5) - 1) * p.level;
    }

    // The finale's arpeggio, high and quick.
    advance(arp_.phase, arp_.frequency);
    arp_.envelope *= k_.arpDecay;
    follow(arp_.level, arp_.envelope * lift_);
    out += 0.06f * (arp_.phase < 0.5 ? 1.0f : -1.0f) * arp_.level;

    // The drums: a falling sine, a band of noise, a hiss.
    kickSweep_ *= k_.kickSweep;
    kickPhase_ += (45 + 110 * kickSweep_) / rate;
    kickPhase_ -= std::floor(kickPhase_);
    kick_ *= k_.kickDecay;
    follow(kickLevel_, kick_);
    float drums = 0.55f * static_cast<float>(std::sin(kTau * kickPhase_)) * kickLevel_;
    const float n = noise();
    snareLow_ += k_.snareTune * snareBand_;
    const float high = n - snareLow_ - 0.7f * snareBand_;
    snareBand_ += k_.snareTune * high;
    snare_ *= k_.snareDecay;
    follow(snareLevel_, snare_);
    drums += 0.3f * snareBand_ * snareLevel_;
    hatFilter_ += 0.45f * (n - hatFilter_);
    hat_ *= k_.hatDecay;
    follow(hatLevel_, hat_);
    drums += 0.05f * (n - hatFilter_) * hatLevel_;
    return 0.55f * (out + drums * songDrums_);
}

float SongPlayer::Next(const Song& song, int rate, float pitch, float lift) {
    if (rate != rate_) {
        rate_ = rate;
        k_.leadSustain = Decay(0.15, rate);
        k_.leadRelease = Decay(0.05, rate);
        k_.bassDecay = Decay(0.35, rate);
        k_.bassRelease = Decay(0.03, rate);
        k_.arpDecay = Decay(0.05, rate);
        k_.kickDecay = Decay(0.12, rate);
        k_.kickSweep = Decay(0.03, rate);
        k_.snareDecay = Decay(0.08, rate);
        k_.hatDecay = Decay(0.02, rate);
        k_.smooth = 1 - Decay(0.002, rate);
        k_.padAttack = 1 - Decay(0.05, rate);
        k_.snareTune = static_cast<float>(2 * std::sin(kTau / 2 * 1800.0 / rate));
    }
    pitchWanted_ = std::isfinite(pitch) ? pitch : 1.0f;
    liftWanted_ = std::isfinite(lift) ? lift : 0.0f;
    songDrums_ = song.drums;
    if (step_ < 0) {
        Step(song);
        stepPosition_ = 0;
    }
    stepPosition_ += 1;
    if (stepPosition_ >= stepSamples_) {
        stepPosition_ -= stepSamples_;
        Step(song);
    }
    return Voices(rate);
}

}  // namespace platform::desktop

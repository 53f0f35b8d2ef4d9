// SPDX-License-Identifier: MIT
#include "platform/desktop/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace platform::desktop {

namespace {

// One full turn in radians: sin(kTau * f * t) swings f times a second when t is in seconds.
constexpr double kTau = 6.283185307179586;

// A note's frequency from its distance in semitones to A4.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Small deterministic noise.
class Noise {
public:
    // The state wraps at 32 bits, as unsigned arithmetic allows. Its low bits repeat after short
    // cycles, so they are dropped; the upper 24 give 0 to 16777215, which is scaled to the range
    // from -1 up to just under 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 22222u;
};

// A two-pole resonant filter: low-pass and band-pass outputs.
class Filter {
public:
    // Call once per sample, in order, with a Filter of its own for each sound: `low` and `band`
    // carry over from one sample to the next. `low` is moved first and `high` uses the new value;
    // another order would be another filter. A higher `q` means less damping and a sharper peak at
    // the cutoff, and it must not be zero.
    void Step(float in, double cutoff, double q, int rate) {
        // Capping the cutoff at a fifth of the rate holds the coefficient to 2 * sin(pi / 5),
        // about 1.18. With large coefficients this kind of recursion grows without limit.
        const float f = static_cast<float>(2 * std::sin(3.14159265 * std::min(cutoff, rate * 0.2) / rate));
        const float damp = static_cast<float>(1 / q);
        low += f * band;
        const float high = in - low - damp * band;
        band += f * high;
    }
    float low = 0, band = 0;
};

struct Buffer {
    int rate;
    Clip samples;
    Buffer(int r, double seconds) : rate(r), samples(static_cast<std::size_t>(seconds * r), 0.0f) {}
    double Time(std::size_t i) const { return static_cast<double>(i) / rate; }
    // Adds a voice from `start` seconds on, for `length` seconds: f(t) with t from 0.
    void Add(double start, double length, const std::function<double(double)>& f) {
        // Voices are summed, so they may overlap, and whatever runs past the buffer's end is cut
        // off. `f` is called once per sample in rising time, which a voice that draws noise relies
        // on.
        const auto first = static_cast<std::size_t>(start * rate);
        const auto count = static_cast<std::size_t>(length * rate);
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i)
            samples[first + i] += static_cast<float>(f(static_cast<double>(i) / rate));
    }
    // Scales to the peak wanted and eases the last few milliseconds to silence.
    Clip Finish(float peak, bool loop = false) {
        // The peak is measured before the fades, so a sound that is loudest in its first
        // millisecond ends up below `peak`. A silent buffer is left as it is, to avoid dividing by
        // zero.
        float top = 0;
        for (float s : samples) top = std::max(top, std::abs(s));
        if (top > 0)
            for (float& s : samples) s *= peak / top;
        if (!loop) {
            // Five milliseconds, 220 samples at 44100, with the very last one brought to 0 so that
            // the clip does not end in a click. A loop skips both fades, as they would be heard as
            // a dip at each repeat.
            const std::size_t tail = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(rate / 200));
            for (std::size_t i = 0; i < tail; ++i)
                samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
        }
        // A shorter fade at the front, one millisecond, takes away the click of a sudden start
        // without dulling the attack.
        const std::size_t head = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(rate / 1000));
        if (!loop)
            for (std::size_t i = 0; i < head; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(head);
        // The samples are moved out rather than copied, so Finish must be the last call on a
        // Buffer.
        return std::move(samples);
    }
};

// A struck bell: a tone with an inharmonic partial, dying away.
double Bell(double t, double f, double decay) {
    return (std::sin(kTau * f * t) + 0.35 * std::sin(kTau * f * 2.76 * t) * std::exp(-t * decay * 1.5)) *
        std::exp(-t * decay) * std::min(1.0, t * 400);
}

// A bright tone made of its first harmonics.
double Brass(double t, double f, int harmonics) {
    // Each harmonic has 1/h of the first one's strength, which leans towards a sawtooth. The sum
    // can exceed 1; Finish scales it later.
    double s = 0;
    for (int h = 1; h <= harmonics; ++h) s += std::sin(kTau * f * h * t) / h;
    return s;
}

Clip Golpe(int rate) {  // a heavy thud: a falling low tone and a burst of dull noise
    Buffer b(rate, 0.38);
    Noise n;
    Filter lp;
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        // The pitch changes all the time, so the phase is added up step by step; multiplying the
        // current frequency by t would sweep wrongly. It falls from 132 Hz at the start to about
        // 52 at 0.1 s and settles towards 42.
        phase += kTau * (42 + 90 * std::exp(-t * 22)) / rate;
        lp.Step(n.Next(), 500, 0.7, rate);
        b.samples[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9) + lp.low * 1.6 * std::exp(-t * 35));
    }
    return b.Finish(0.85f);
}

Clip Item(int rate) {  // a rising three-note chime
    Buffer b(rate, 0.55);
    // Semitones above A4: about 1319, 1661 and 1976 Hz, a major chord. Each voice is shortened by
    // its own delay, so all three end at 0.48 s.
    const int notes[3] = {19, 23, 26};
    for (int k = 0; k < 3; ++k) b.Add(0.07 * k, 0.48 - 0.07 * k, [&](double t) { return Bell(t, Note(notes[k]), 8); });
    return b.Finish(0.6f);
}

Clip Dinero(int rate) {  // two bright coin pings
    Buffer b(rate, 0.5);
    for (int k = 0; k < 2; ++k) {
        const double f = Note(k == 0 ? 14 : 19);
        b.Add(0.085 * k, 0.41, [f](double t) {
            return (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 3 * f * t)) * std::exp(-t * 11) *
                std::min(1.0, t * 600);
        });
    }
    return b.Finish(0.55f);
}

Clip Escudo(int rate) {  // a hum that climbs as the shield comes up, with a shimmer
    Buffer b(rate, 0.75);
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        // Climbs from 170 Hz towards 550, quickly at first: 410 Hz after a quarter of a second.
        // The harmonics below multiply this one phase, so they stay in tune with it all the way.
        phase += kTau * (170 + 380 * (1 - std::exp(-t * 4))) / rate;
        double s = 0;
        for (int h = 1; h <= 4; ++h) s += std::sin(phase * h) / (h * h);
        // Swings the loudness between 0.5 and 1 eleven times a second.
        const double shimmer = 0.75 + 0.25 * std::sin(kTau * 11 * t);
        // Rises over 67 ms, holds until 0.45 s, then fades to about 7% by the end.
        const double env = std::min(1.0, t * 15) * std::exp(-std::max(0.0, t - 0.45) * 9);
        b.samples[i] = static_cast<float>(s * shimmer * env);
    }
    return b.Finish(0.5f);
}

Clip Nitro(int rate) {  // a whoosh: noise swept upwards through a resonant band, and a rumble
    Buffer b(rate, 0.85);
    Noise n;
    Filter bp;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        // The centre rises by equal ratios in equal times: 350 Hz at the start, 1050 halfway, 3150
        // at the end. The 0.85 here is the buffer's length, so change both together.
        bp.Step(n.Next(), 350 * std::pow(9.0, t / 0.85), 3, rate);
        const double env = std::min(1.0, t * 8) * std::exp(-std::max(0.0, t - 0.3) * 4.5);
        b.samples[i] = static_cast<float>((bp.band * 1.4 + 0.35 * std::sin(kTau * 58 * t)) * env);
    }
    return b.Finish(0.7f);
}

Clip Bloqueo(int rate) {  // a harsh buzz in three bursts: the controls are locked
    Buffer b(rate, 0.5);
    for (int k = 0; k < 3; ++k)
        b.Add(0.16 * k, 0.12, [](double t) {
            // A square wave at 110 Hz against a sine at 113 makes the rough beating. Each burst
            // lasts 0.12 s and they start 0.16 s apart, which leaves 40 ms of silence between
            // them.
            const double sq = std::sin(kTau * 110 * t) > 0 ? 1.0 : -1.0;
            return (sq * 0.6 + 0.4 * std::sin(kTau * 113 * t)) * std::min(1.0, t * 300) * std::exp(-t * 6);
        });
    return b.Finish(0.42f);
}

Clip Contador(int rate) {  // the countdown's beep
    Buffer b(rate, 0.2);
    b.Add(0, 0.2, [](double t) { return std::sin(kTau * 660 * t) * std::min(1.0, t * 500) * std::exp(-t * 12); });
    return b.Finish(0.5f);
}

Clip Salida(int rate) {  // the start: a longer, higher beep
    Buffer b(rate, 0.5);
    b.Add(0, 0.5, [](double t) {
        return (std::sin(kTau * 1320 * t) + 0.2 * std::sin(kTau * 2640 * t)) * std::min(1.0, t * 500) *
            std::exp(-std::max(0.0, t - 0.25) * 14);
    });
    return b.Finish(0.5f);
}

Clip Moverse(int rate) {  // a short swish as the car changes lane
    Buffer b(rate, 0.15);
    Noise n;
    Filter bp;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        // The band slides down from 2600 Hz to 800 over the clip's 0.15 s. A longer clip would
        // need a gentler slope, as the cutoff would fall below zero after about 0.22 s.
        bp.Step(n.Next(), 2600 - 12000 * t, 2.5, rate);
        // Half a sine over the clip's length: silent at both ends and loudest in the middle.
        b.samples[i] = static_cast<float>(bp.band * std::sin(3.14159265 * t / 0.15));
    }
    return b.Finish(0.42f);
}

Clip Bandera(int rate) {  // the finish: a brass fanfare up a major chord
    Buffer b(rate, 1.4);
    const int notes[4] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const double len = last ? 0.95 : 0.15;
        b.Add(0.13 * k, len, [&, len, last](double t) {
            const double vib = last ? 1 + 0.006 * std::sin(kTau * 5.5 * t) : 1;
            return Brass(t, Note(notes[k]) * vib, 5) * std::min(1.0, t * 60) *
                std::exp(-std::max(0.0, t - len * 0.6) * 10);
        });
    }
    return b.Finish(0.6f);
}

Clip Boton(int rate) {  // a crisp click
    Buffer b(rate, 0.05);
    Noise n;
    // The noise is captured by reference so that it moves on with each sample. The decay leaves
    // about a fifth of the level after 10 ms.
    b.Add(0, 0.05, [&n](double t) { return (std::sin(kTau * 1800 * t) * 0.8 + n.Next() * 0.3) * std::exp(-t * 160); });
    return b.Finish(0.45f);
}

Clip Comprar(int rate) {  // the till's ding
    Buffer b(rate, 0.8);
    // Two bells a fourth apart, about 1568 and 2093 Hz. The second starts 90 ms later and is
    // shorter by as much, so both end with the buffer.
    b.Add(0, 0.8, [](double t) { return Bell(t, Note(22), 5); });
    b.Add(0.09, 0.71, [](double t) { return Bell(t, Note(27), 5); });
    return b.Finish(0.55f);
}

Clip Error(int rate) {  // a low, falling double buzz
    Buffer b(rate, 0.42);
    for (int k = 0; k < 2; ++k) {
        const double f = k == 0 ? 165 : 125;
        b.Add(0.2 * k, 0.19, [f](double t) {
            const double sq = std::sin(kTau * f * t) > 0 ? 1.0 : -1.0;
            // The sine sits 5% above the square wave, so they beat 8.25 times a second on the
            // first buzz (165 Hz) and 6.25 times on the second (125 Hz).
            return (sq * 0.5 + 0.5 * std::sin(kTau * (f * 1.05) * t)) * std::min(1.0, t * 300) * std::exp(-t * 5);
        });
    }
    return b.Finish(0.42f);
}

Clip Recompensa(int rate) {  // a sparkle: quick high notes climbing a pentatonic scale
    Buffer b(rate, 1.0);
    const int steps[10] = {12, 14, 16, 19, 21, 24, 26, 28, 31, 33};
    for (int k = 0; k < 10; ++k)
        b.Add(0.055 * k, 1.0 - 0.055 * k, [&, k](double t) { return Bell(t, Note(steps[k]), 14) * (0.6 + 0.04 * k); });
    return b.Finish(0.5f);
}

Clip Felicitaciones(int rate) {  // a cheerful little tune
    Buffer b(rate, 1.7);
    const struct {
        int note;
        double at, len;
    } tune[7] = {{10, 0.0, 0.14},  {15, 0.15, 0.14}, {19, 0.3, 0.14}, {22, 0.45, 0.26},
                 {19, 0.72, 0.12}, {22, 0.85, 0.8},  {27, 0.85, 0.8}};
    for (const auto& n : tune)
        b.Add(n.at, n.len + 0.1, [&n](double t) {
            const double f = Note(n.note);
            const double tri = 2 / 3.14159265 * std::asin(std::sin(kTau * f * t));
            return (tri * 0.7 + 0.3 * std::sin(kTau * 2 * f * t)) * std::min(1.0, t * 200) *
                std::exp(-std::max(0.0, t - n.len * 0.7) * 12);
        });
    return b.Finish(0.55f);
}

Clip Seunio(int rate) {  // someone joins: a quick rising blip
    Buffer b(rate, 0.18);
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        // A straight climb from 600 Hz to 1248 at 0.18 s, just over an octave, added up as a phase
        // because the pitch keeps moving.
        phase += kTau * (600 + 3600 * t) / rate;
        b.samples[i] = static_cast<float>(std::sin(phase) * std::sin(3.14159265 * t / 0.18));
    }
    return b.Finish(0.45f);
}

Clip Motor(int rate) {  // the engine: a low, throbbing hum that repeats without a seam
    // Every partial makes a whole number of turns in the clip, so its end meets its start.
    Buffer b(rate, 1.0);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        const double throb = 0.8 + 0.2 * std::sin(kTau * 25 * t);
        const double s = std::sin(kTau * 55 * t) + 0.6 * std::sin(kTau * 110 * t + 0.5) +
            0.35 * std::sin(kTau * 165 * t + 1.1) + 0.2 * std::sin(kTau * 275 * t + 2.0);
        b.samples[i] = static_cast<float>(s * throb);
    }
    return b.Finish(0.42f, true);
}

// The engine worked hard: the same hum and throb, with the upper harmonics of a strained
// engine, a crackle on every firing and a hard edge. It keeps the smooth hum's length and
// partials, so that the two can be blended sample by sample at any pitch.
Clip MotorAspero(int rate) {
    Buffer b(rate, 1.0);
    Noise n;
    Filter bp;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = b.Time(i);
        const double throb = 0.75 + 0.25 * std::sin(kTau * 25 * t);
        double s = std::sin(kTau * 55 * t) + 0.6 * std::sin(kTau * 110 * t + 0.5);
        for (int h = 3; h <= 12; ++h) s += 0.55 / h * std::sin(kTau * 55 * h * t + 0.7 * h);
        // Silent at the loop's ends, so the noise never makes a seam.
        const double firing = std::pow(std::max(0.0, std::sin(3.14159265 * 25 * t)), 6);
        bp.Step(n.Next(), 1400, 1.5, rate);
        s = std::tanh(1.6 * s * throb) + 1.3 * bp.band * firing;
        b.samples[i] = static_cast<float>(s);
    }
    return b.Finish(0.42f, true);
}

}  // namespace

const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names{
        "golpe",   "item",  "dinero",  "escudo", "nitro",      "bloqueo",        "contador", "salida", "moverse",
        "bandera", "boton", "comprar", "error",  "recompensa", "felicitaciones", "seunio",   "motor"};
    return names;
}

bool IsLoopClip(std::string_view name) {
    return name == "motor";
}

// Runs the whole synthesis on each call, so a caller that plays a sound often should keep the
// clip. An unknown name gives an empty one.
Clip Synthesize(std::string_view name, int rate) {
    if (name == "golpe") return Golpe(rate);
    if (name == "item") return Item(rate);
    if (name == "dinero") return Dinero(rate);
    if (name == "escudo") return Escudo(rate);
    if (name == "nitro") return Nitro(rate);
    if (name == "bloqueo") return Bloqueo(rate);
    if (name == "contador") return Contador(rate);
    if (name == "salida") return Salida(rate);
    if (name == "moverse") return Moverse(rate);
    if (name == "bandera") return Bandera(rate);
    if (name == "boton") return Boton(rate);
    if (name == "comprar") return Comprar(rate);
    if (name == "error") return Error(rate);
    if (name == "recompensa") return Recompensa(rate);
    if (name == "felicitaciones") return Felicitaciones(rate);
    if (name == "seunio") return Seunio(rate);
    if (name == "motor") return Motor(rate);
    return {};
}

Clip SynthesizeRough(std::string_view name, int rate) {
    if (name == "motor") return MotorAspero(rate);
    return {};
}

// A soft 880 Hz beep under half a sine, quieter than the named clips. It is not in ClipNames and
// Synthesize does not fall back on it; a caller has to ask for it.
Clip DefaultBlip(int rate) {
    Buffer b(rate, 0.09);
    b.Add(0, 0.09, [](double t) { return std::sin(kTau * 880 * t) * std::sin(3.14159265 * t / 0.09); });
    return b.Finish(0.3f);
}

}  // namespace platform::desktop

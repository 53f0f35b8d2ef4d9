// SPDX-License-Identifier: MIT
#include "app/runner/replay.h"

#include <charconv>
#include <cmath>

#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "app/runner/outside_format.h"
#include "app/runner/words.h"

namespace app {

namespace {

// Turns a Replay into line-based text and back. The text is a header line, the start's fields in a
// fixed order, then frame times and inputs interleaved by frame, and a closing "fin" line. The
// writers each return whole lines ending in a newline, and WriteReplay joins them in the order the
// reader demands. ReadReplay stops at the first line that does not fit, and counts the frame times
// read so far to check where an input stands. SameVersion is a separate check on a Replay already
// filled in.
constexpr std::string_view kHeader = "cinco-carriles repeticion ";
constexpr std::size_t kLargestProfile = kTamanoMaximoPerfil;

// What an input line may ask: the driver's commands that change the game, and the
// window's own. The answers of a window run's real world are read on their own.
bool IsInputCommand(std::string_view word) {
    for (std::string_view w : {"press", "call", "focus", "net", "probe", "ad", "touch", "pantalla"})
        if (word == w) return true;
    return false;
}

// The name must stay one word, because the "mundo" line is split at spaces. Empty names, capitals
// and names over 64 characters are refused.
bool ServiceName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// Without a precision, to_chars gives the fewest digits that still identify the same double,
// whatever the locale: 0.1 becomes "0.1". A rounded time would make the replayed frame differ from
// the recorded one.
std::string Shortest(double v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc{} ? p : buf);
}

// Only lowercase digits count, as ReplayStart writes them: 'b' gives 11, 'B' gives -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// The order of these lines is the order of `start` in ReadReplay; change both together. The format
// written is the current one even for a Replay read from an older format. The version and the
// folder go in as they are, so neither may hold a line break; spaces are fine, since the reader
// takes all that follows the first space.
std::string ReplayStart(const Replay& r) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out += std::string(kHeader) + std::to_string(Replay::kFormat) + "\n";
    out += "version " + r.version + "\n";
    out += "semilla " + std::to_string(r.seed) + "\n";
    out += r.fixedStep ? "paso fijo\n" : "paso real\n";
    out += "carpeta " + r.folder + "\n";
    if (!r.profile) {
        out += "perfil ninguno\n";
    } else {
        out += "perfil ";
        for (std::uint8_t b : *r.profile) {
            // High half first: byte 47 gives 2 and 15, written "2f", which the reader turns back
            // into 2 * 16 + 15 = 47.
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
        out += "\n";
    }
    if (!r.world) {
        out += "mundo guion\n";
    } else {
        out += std::string("mundo real ") + ReachName(r.world->reachAtLaunch) + " " + r.world->adService;
        out += r.world->opensFail ? " no-abren\n" : "\n";
    }
    return out;
}

std::string InputLine(const Replay::Input& in) {
    return std::to_string(in.frame) + " " + in.line + "\n";
}

std::string FrameTimeLine(double seconds) {
    return "t " + Shortest(seconds) + "\n";
}

std::string EndLine(std::uint64_t lastFrame) {
    return "fin " + std::to_string(lastFrame) + "\n";
}

std::string WriteReplay(const Replay& r) {
    std::string out = ReplayStart(r);
    // Each frame's time goes before the inputs that come after that frame.
    std::size_t next = 0;
    // `next` lives across calls, so each time is written once. With three times and inputs at
    // frames 0 and 2, the order is input, t, t, input, t, fin. At the fixed step there are no
    // times and this adds nothing.
    auto timesUpTo = [&](std::uint64_t frame) {
        for (; next < r.frameTimes.size() && next < frame; ++next) out += FrameTimeLine(r.frameTimes[next]);
    };
    for (const Replay::Input& in : r.inputs) {
        timesUpTo(in.frame);
        out += InputLine(in);
    }
    // The times after the last input; without them the reader's count would fall short of the last
    // frame.
    timesUpTo(r.lastFrame);
    out += EndLine(r.lastFrame);
    return out;
}

// On failure `r` may be left partly filled, so use it only when this returns true.
bool ReadReplay(std::string_view text, Replay& r, std::string& error) {
    r = Replay{};
    if (text.size() > Replay::kMostBytes) {
        error = "the replay is larger than " + std::to_string(Replay::kMostBytes >> 20) + " MiB";
        return false;
    }
    if (text.empty()) {
        error = "the replay is empty";
        return false;
    }
    if (!text.starts_with(kHeader)) {
        error = "this is not a replay of cinco-carriles";
        return false;
    }
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + " of the replay: " + what;
        return false;
    };
    // The fields of the start, in their order, each once.
    std::vector<std::string_view> start = {"version", "semilla", "paso", "carpeta", "perfil", "mundo"};
    std::size_t field = 0;
    bool header = false, ended = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t eol = text.find('\n', at);
        // Every line needs its newline, the last one too: otherwise "fin 120" cut down to "fin 12"
        // could pass as a complete ending.
        if (eol == std::string_view::npos) return fail(ended ? "text after the end" : "the file is cut short");
        const std::string_view line = text.substr(at, eol - at);
        at = eol + 1;
        ++number;
        if (ended) return fail("text after the end");
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        if (!header) {
            int format = 0;
            // The text is known to start with kHeader, which has no newline, so this first line is
            // at least that long and substr cannot throw.
            if (!ReadNumber(line.substr(kHeader.size()), format)) return fail("the format's version is not a number");
            if (format < Replay::kOldestFormat || format > Replay::kFormat)
                return fail("a replay of format " + std::to_string(format) + "; this game reads formats " +
                            std::to_string(Replay::kOldestFormat) + " to " + std::to_string(Replay::kFormat));
            if (format == 1) start.pop_back();  // no world: the script's
            header = true;
            continue;
        }
        // The profile takes two digits a byte and so outgrows this limit; its own is checked where
        // it is decoded.
        if (line.size() > Replay::kLongestLine && !line.starts_with("perfil "))
            return fail("a line longer than 4096 bytes");
        if (line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            return fail("a control character");
        // Until every start field has been seen, a line can only be the next one; inputs and times
        // are not looked at before that.
        if (field < start.size()) {
            if (word != start[field]) return fail("'" + std::string(start[field]) + "' was expected");
            ++field;
            if (word == "version") {
                if (rest.empty()) return fail("no version");
                r.version = rest;
            } else if (word == "semilla") {
                if (!ReadNumber(rest, r.seed)) return fail("the seed is not a whole number");
            } else if (word == "paso") {
                if (rest != "fijo" && rest != "real") return fail("the step is 'fijo' or 'real'");
                r.fixedStep = rest == "fijo";
            } else if (word == "carpeta") {
                r.folder = rest;
            } else if (word == "mundo") {
                if (rest == "guion") continue;
                std::string_view w = rest;
                Replay::World world;
                // The declarators run left to right, so "real" is taken off `w` before the reach
                // is read. Swapping them would break the parse.
                const bool real = NextWord(w) == "real", reach = ReachNamed(NextWord(w), world.reachAtLaunch);
                world.adService = NextWord(w);
                const std::string_view opens = NextWord(w);
                world.opensFail = opens == "no-abren";
                if (!real || !reach || !ServiceName(world.adService) || !(opens.empty() || world.opensFail) ||
                    !w.empty())
                    return fail("the world is 'guion' or 'real local|datos|ninguna SERVICE [no-abren]'");
                r.world = std::move(world);
            } else if (rest != "ninguno") {
                // Checked before the buffer is allocated. An empty value passes and gives a
                // profile of zero bytes, which is not the same as "ninguno", where no profile is
                // set.
                if (rest.size() % 2 || rest.size() / 2 > kLargestProfile)
                    return fail("the profile is not whole bytes of hexadecimal, up to 1 MiB");
                std::vector<std::uint8_t> bytes(rest.size() / 2);
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    const int hi = HexDigit(rest[2 * i]), lo = HexDigit(rest[2 * i + 1]);
                    if (hi < 0 || lo < 0) return fail("the profile is not hexadecimal");
                    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
                }
                r.profile = std::move(bytes);
            }
            continue;
        }
        const std::uint64_t framesSoFar = r.frameTimes.size();
        if (word == "fin") {
            if (!ReadNumber(rest, r.lastFrame)) return fail("the last frame is not a whole number");
            if (r.lastFrame > Replay::kMostFrames) return fail("more frames than a day of play");
            // Inputs are kept in ascending order of frame, so looking at the last one is enough.
            if (!r.inputs.empty() && r.inputs.back().frame > r.lastFrame) return fail("an input after the last frame");
            if (!r.fixedStep && framesSoFar != r.lastFrame)
                return fail(std::to_string(framesSoFar) + " frame times for " + std::to_string(r.lastFrame) +
                            " frames");
            ended = true;
        } else if (word == "t") {
            double seconds = -1;
            if (r.fixedStep) return fail("a frame time in a replay at the fixed step");
            // NaN would slip through both range comparisons, hence the isfinite test.
            if (!ReadNumber(rest, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > Replay::kLongestFrame)
                return fail("a frame time is a number of seconds from 0 to 1");
            if (framesSoFar >= Replay::kMostFrames) return fail("more frames than a day of play");
            r.frameTimes.push_back(seconds);
        } else {
            Replay::Input in;
            if (!ReadNumber(word, in.frame))
                return fail("'" + std::string(word) + "' is neither an input nor a frame time");
            if (in.frame > Replay::kMostFrames) return fail("more frames than a day of play");
            // Equal frames are allowed: several inputs of one frame keep the order of their lines.
            if (!r.inputs.empty() && in.frame < r.inputs.back().frame)
                return fail("an input out of the order of frames");
            // At the real step an input of frame 2 must come after exactly two "t" lines. At the
            // fixed step there are none to count, so only the ascending order is checked.
            if (!r.fixedStep && in.frame != framesSoFar)
                return fail("an input that is not where its frame's time puts it");
            const std::string_view command = rest.substr(0, rest.find(' '));
            if (IsOutsideCommand(command)) {
                if (!r.world) return fail("an answer of a window's real world in a replay of a script's");
                OutsideInput answer;
                std::string why;
                // Parsed only to refuse a malformed answer early; `answer` is dropped and the
                // input keeps its text.
                if (!ReadOutsideInput(rest, answer, why)) return fail(why);
            } else if (!IsInputCommand(command)) {
                return fail("'" + std::string(command) + "' is not an input");
            }
            in.line = rest;
            r.inputs.push_back(std::move(in));
        }
    }
    // Reached when the text stops exactly at the end of a line; a cut inside a line was caught in
    // the loop.
    if (!ended) {
        error = "the replay is cut short: it has no end";
        return false;
    }
    return true;
}

bool SameVersion(const Replay& r, std::string& error) {
    if (r.version == CINCO_VERSION) return true;
    error = "this replay was recorded by cinco-carriles " + r.version + " and this is " + CINCO_VERSION +
        ": a race only replays in the version that ran it";
    return false;
}

}  // namespace app

// SPDX-License-Identifier: MIT
#include "app/runner/driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "app/runner/ads.h"
#include "app/runner/replay.h"
#include "engine/engine.h"
#include "engine/json_writer.h"
#include "engine/reflect.h"
#include "engine/ui.h"
#include "platform/scripted_network.h"

namespace app {

using engine::JsonWriter;
using engine::Value;

namespace {

// Splits a line into words; a word in double quotes may hold spaces (and \" or \\).
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // `#` starts a comment only where a word would begin: `a #b` gives one word, while `a#b`
        // stays whole.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // `\n` becomes a line break and any other escaped character stands for itself, so
                // `\"` does not close the text. A backslash that ends the line has nothing to
                // escape and is kept, but the text is then unclosed and fails below.
                if (c == '\\' && i < line.size()) {
                    const char n = line[i++];
                    word.push_back(n == 'n' ? '\n' : n);
                } else {
                    word.push_back(c);
                }
            }
            if (!closed) {
                error = "a text in quotes is not closed";
                return false;
            }
            words.push_back(word);
            // Kept in step with `words`, one flag for each, so that the caller can tell "5" in
            // quotes, a text, from a bare 5, a number.
            quoted.push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
            words.push_back(word);
            quoted.push_back(false);
        }
    }
    return true;
}

// A line with more than blanks and a comment.
bool HasCommand(std::string_view line) {
    // The blanks are the ones SplitWords skips, with the carriage return of files whose lines end
    // in CR LF among them.
    const auto first = line.find_first_not_of(" \t\r");
    return first != std::string_view::npos && line[first] != '#';
}

// Echoes the argument with the type it was read as: a bare 5 prints as 5, a quoted one as "5".
void WriteArgument(JsonWriter& out, const Value& v) {
    switch (engine::KindOf(v)) {
    case engine::ValueKind::None: out.Null(); break;
    case engine::ValueKind::Int: out.Int(std::get<std::int32_t>(v)); break;
    case engine::ValueKind::Float: out.Float(std::get<float>(v)); break;
    case engine::ValueKind::Bool: out.Bool(std::get<bool>(v)); break;
    case engine::ValueKind::Text: out.String(std::get<std::string>(v)); break;
    }
}

}  // namespace

// Tries the narrowest reading first, and a number must use up the whole word. For "1.5" the
// integer reading stops at the point, so it becomes a float; "3000000000" does not fit 32 bits and
// becomes a float too. "inf" and "nan" parse as floats but are not finite, so they stay texts, and
// so does "+5", since from_chars takes no plus sign.
Value ParseArgument(std::string_view w) {
    if (w == "true") return true;
    if (w == "false") return false;
    std::int32_t i = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), i);
    if (ec == std::errc{} && p == w.data() + w.size()) return i;
    float f = 0;
    auto [pf, ecf] = std::from_chars(w.data(), w.data() + w.size(), f);
    if (ecf == std::errc{} && pf == w.data() + w.size() && std::isfinite(f)) return f;
    return std::string(w);
}

// The header only forward-declares the engine and so repeats the step as a number of its own; this
// stops the build if the two ever differ.
static_assert(Driver::kStep == engine::Engine::kFixedStep);

Driver::Driver(engine::Engine& engine, std::ostream& out, DumpConfig config)
    : engine_(engine), out_(out), config_(std::move(config)) {}

void Driver::Error(int number, const std::string& what) {
    JsonWriter j;
    j.BeginObject().Key("line").Int(number).Key("error").String(what).EndObject();
    out_ << j.str() << '\n';
}

// Without a last frame the run never stops here. A limit below the present count also counts as
// reached, hence >= and not ==.
bool Driver::Stopped() const {
    return lastFrame_ && engine_.frameCount() >= *lastFrame_;
}

// The limit is tested before each frame, so `cut_` means that a frame was asked for and refused.
// With the last frame at 100 and the count at 90, "frames 10" ends exactly there uncut, while
// "frames 11" runs ten and sets it.
void Driver::Advance(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        if (Stopped()) {
            cut_ = true;
            return;
        }
        // The network is ticked before the frame runs, with the number of the frame about to run,
        // while the recorder gets the count of those already run.
        if (config_.network) config_.network->Tick(engine_.frameCount() + 1);
        if (recorder_) recorder_->BeforeFrame(engine_.frameCount(), seconds);
        engine_.Frame(seconds);
        if (recorder_) recorder_->AfterFrame(engine_);
    }
}

// The outside world's commands: "net" and "probe". False when the line is neither.
bool Driver::Outside(const std::vector<std::string>& w, int number) {
    // True means that the line was dealt with, even if only by printing an error, so RunLine must
    // look no further. `w` must not be empty.
    if (w[0] != "net" && w[0] != "probe") return false;
    if (!config_.network) {
        Error(number, w[0] + ": this run talks to the real network; only a run without a window scripts it");
        return true;
    }
    if (w[0] == "net") {
        if (w.size() != 2 || (w[1] != "reachable" && w[1] != "unreachable"))
            Error(number, "net reachable or net unreachable");
        else
            config_.network->SetReachable(w[1] == "reachable");
        return true;
    }
    using Kind = platform::ScriptedNetwork::Answer::Kind;
    platform::ScriptedNetwork::Answer answer;
    std::size_t i = 1;
    if (w.size() > 1 && w[1] == "after") {
        const Value v = w.size() > 2 ? ParseArgument(w[2]) : Value{};
        // A missing value, a text or a bool leaves -1, so the range check below refuses them
        // together with negative numbers.
        double seconds = -1;
        if (auto* n = std::get_if<std::int32_t>(&v)) seconds = *n;
        if (auto* f = std::get_if<float>(&v)) seconds = *f;
        if (seconds < 0 || seconds > 1e6) {
            Error(number, "probe after takes a number of seconds of at least 0");
            return true;
        }
        // Rounded to the nearest frame, as the division may land just under a whole number: 0.5
        // seconds at 1/60 is 30 frames. The limit of 1e6 seconds gives 60,000,000, which fits an
        // int.
        answer.frames = static_cast<int>(std::llround(seconds / engine::Engine::kFixedStep));
        i = 3;
    }
    const std::string what = i < w.size() ? w[i] : "";
    if (what == "ok" && w.size() == i + 1) {
        answer.kind = Kind::Ok;
    } else if (what == "fail" && w.size() <= i + 2) {
        answer.kind = Kind::Fail;
        answer.error = w.size() == i + 2 ? w[i + 1] : "The request failed";
    } else if (what == "hang" && i == 1 && w.size() == 2) {
        // Index 1 means that no "after SECONDS" came before, so a hang takes no delay.
        answer.kind = Kind::Hang;
    } else {
        Error(number, "probe ok, probe fail [\"TEXT\"], probe hang, or probe after SECONDS ok|fail [\"TEXT\"]");
        return true;
    }
    config_.network->Queue(std::move(answer));
    return true;
}

bool Driver::RunLine(std::string_view line, int number) {
    std::vector<std::string> w;
    std::vector<bool> quoted;
    std::string error;
    if (!SplitWords(line, w, quoted, error)) {
        Error(number, error);
        return true;
    }
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    // `quoted` runs parallel to `w`, so `i` must be below its size; the callers check the word
    // count first.
    auto argumentAt = [&](std::size_t i) -> Value { return quoted[i] ? Value(w[i]) : ParseArgument(w[i]); };

    if (cmd == "quit") return false;
    if (cmd == "frames" || cmd == "seconds") {
        if (w.size() != 2) {
            Error(number, cmd + " takes one number");
            return true;
        }
        const Value v = ParseArgument(w[1]);
        double amount = -1;
        if (auto* i = std::get_if<std::int32_t>(&v)) amount = *i;
        // A number with a point counts only for "seconds"; "frames 1.5" leaves -1 and is refused
        // below.
        if (auto* f = std::get_if<float>(&v); f && cmd == "seconds") amount = *f;
        if (amount < 0 || amount > 1e7) {
            Error(number, cmd + " takes a number of at least 0, not '" + w[1] + "'");
            return true;
        }
        // "seconds 2" gives 120 frames. The limit of 1e7 seconds makes about 600,000,000, still
        // within an int.
        const int n = cmd == "frames" ? static_cast<int>(amount)
                                      : static_cast<int>(std::llround(amount / engine::Engine::kFixedStep));
        Advance(n);
        return true;
    }
    if (cmd == "dump") {
        if (w.size() != 1)
            Error(number, "dump takes nothing");
        else
            out_ << Dump(engine_, config_) << '\n';
        return true;
    }
    if (cmd == "digest") {
        if (w.size() != 1) {
            Error(number, "digest takes nothing");
            return true;
        }
        JsonWriter j;
        j.BeginObject().Key("line").Int(number).Key("frame").Int(static_cast<std::int64_t>(engine_.frameCount()));
        j.Key("digest").String(Digest(engine_, config_)).EndObject();
        out_ << j.str() << '\n';
        return true;
    }
    // What changes the game is kept for the replay, as it was written.
    if (recorder_ &&
        (cmd == "press" || cmd == "call" || cmd == "focus" || cmd == "net" || cmd == "probe" || cmd == "ad")) {
        const auto end = line.find_last_not_of(" \t\r");
        // Kept before the command runs, under the count of frames run so far, and before its words
        // are checked, so a line that ends in an error is kept too. The line has at least one word
        // here, so `end` is always found.
        recorder_->Input(engine_.frameCount(), line.substr(0, end + 1));
    }
    if (cmd == "focus") {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) {
            Error(number, "focus lost or focus gained");
            return true;
        }
        engine_.NotifyFocus(w[1] == "gained");
        return true;
    }
    if (Outside(w, number)) return true;
    if (cmd == "press") {
        if (w.size() != 2 && w.size() != 3) {
            Error(number, "press OPERATION [ARG]");
            return true;
        }
        const Value arg = w.size() == 3 ? argumentAt(2) : Value{};
        std::string by;
        // A leading @ names the button by its object's path, passed on without the @. With a third
        // word the line goes to Press instead, where a null pointer means that no argument was
        // given.
        const auto result = w[1].rfind('@', 0) == 0 && w.size() == 2
            ? engine_.ui().PressAt(std::string_view(w[1]).substr(1), &by)
            : engine_.ui().Press(w[1], w.size() == 3 ? &arg : nullptr, &by);
        JsonWriter j;
        j.BeginObject().Key("line").Int(number).Key("press").String(w[1]);
        if (w.size() == 3) WriteArgument(j.Key("argument"), arg);
        j.Key("result").String(engine::PressResultName(result));
        if (result == engine::PressResult::Covered && !by.empty()) j.Key("by").String(by);
        j.EndObject();
        out_ << j.str() << '\n';
        return true;
    }
    if (cmd == "call") {
        if (w.size() != 3 && w.size() != 4) {
            Error(number, "call CLASS OPERATION [ARG]");
            return true;
        }
        const engine::TypeInfo* type = engine::Registry::Find(w[1]);
        if (!type) {
            Error(number, "no component class '" + w[1] + "'");
            return true;
        }
        const engine::MethodInfo* m = type->Method(w[2]);
        if (!m) {
            Error(number, w[1] + " has no operation '" + w[2] + "'");
            return true;
        }
        // The type's own slot is asked first, if it has one; the search through the engine is the
        // fallback when that gives nothing.
        engine::Component* target = type->slot ? type->slot(engine_) : nullptr;
        if (!target) target = engine_.FindComponent(*type);
        if (!target) {
            Error(number, "no live " + w[1] + " in the scene");
            return true;
        }
        const Value arg = w.size() == 4 ? argumentAt(3) : Value{};
        const auto given = engine::KindOf(arg);
        // The kinds must match, with none given for an operation that takes none. The one
        // exception is a whole number for a float, so that 3 need not be written 3.0.
        if (m->argument != given && !(m->argument == engine::ValueKind::Float && given == engine::ValueKind::Int)) {
            Error(number,
                  w[1] + "." + w[2] + " takes " + engine::KindName(m->argument) + ", not " + engine::KindName(given));
            return true;
        }
        engine::Engine::Call(*target, w[2], arg);
        JsonWriter j;
        j.BeginObject().Key("line").Int(number).Key("call").String(w[1] + "." + w[2]);
        if (w.size() == 4) WriteArgument(j.Key("argument"), arg);
        j.Key("result").String("done").EndObject();
        out_ << j.str() << '\n';
        return true;
    }
    if (cmd == "ad") {
        std::string printed;
        // Only the words after "ad" are passed on, possibly none, which gets the usage error.
        if (RunAdCommand(engine_, config_.ads, {w.begin() + 1, w.end()}, number, printed, error))
            out_ << printed << '\n';
        else
            Error(number, error);
        return true;
    }
    Error(number, "unknown command '" + cmd + "'");
    return true;
}

int Driver::Run(std::istream& in) {
    std::string line;
    int number = 0;
    cut_ = false;
    while (std::getline(in, line)) {
        ++number;
        if (Stopped()) {
            if (HasCommand(line)) return number;
            continue;
        }
        const bool more = RunLine(line, number);
        // The answers go out before the next line is waited for, so whoever feeds the script
        // through a pipe can read them in between.
        out_.flush();
        if (cut_) return number;
        if (!more) break;
    }
    return 0;
}

void RunScript(Driver& driver, std::istream* script, std::optional<int> frames, std::ostream& notes) {
    // Set even without a script, because the driver enforces the limit afterwards too: if the
    // script used 30 of 100 frames, a later Advance(100) runs the other 70.
    if (frames) driver.StopAtFrame(static_cast<std::uint64_t>(*frames));
    if (!script) return;
    // Run gives a line number only when a last frame is set, which happens above from `frames`;
    // that is why `*frames` can be read here. A driver given a last frame beforehand, with
    // `frames` empty, would break this.
    if (const int line = driver.Run(*script))
        notes << "cinco-carriles: the run stopped after " << *frames << " frames (--frames), at line " << line
              << " of the script\n";
}

}  // namespace app

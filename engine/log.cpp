// SPDX-License-Identifier: MIT
#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
    bool verbose = false;
    bool echo = true;
    std::vector<LogLine> pending;
    Log::Sink sink;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // A runaway loop must not eat the memory: past this many unread lines, the oldest go.
    constexpr std::size_t kMaxPending = 100000;
    if (s.pending.size() >= kMaxPending) s.pending.erase(s.pending.begin(), s.pending.begin() + kMaxPending / 2);
    s.pending.push_back({level, std::string(text)});
    if (s.echo && (level != LogLevel::Info || s.verbose))
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (s.sink) s.sink(level, text);
}

void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}

std::vector<LogLine> Log::Take() {
    std::vector<LogLine> out;
    out.swap(State().pending);
    return out;
}

const std::vector<LogLine>& Log::Pending() {
    return State().pending;
}

}  // namespace engine

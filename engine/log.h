// SPDX-License-Identifier: MIT
#pragma once
// The diagnostic log: information, warning and error lines, for people. Each engine keeps
// its own: the latest lines wait in a bounded ring for the state dump and the tests to
// take them, the oldest making room for the newest; warnings and errors also go to
// stderr, information lines only when verbose.
//
// The front end's own notices (the window, the sound device, the key table, the browser)
// belong to the process, not to a game: they go to Log::Process(), which may be written
// from any thread.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // How many lines wait at most; past it, each new line pushes out the oldest.
    static constexpr std::size_t kRing = 4096;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetVerbose(bool verbose) { verbose_ = verbose; }
    bool verbose() const { return verbose_; }
    void SetEcho(bool echo) { echo_ = echo; }  // off: nothing goes to stderr (tests)
    // The lines waiting, oldest first; Take() empties the ring.
    std::vector<LogLine> Take();
    std::size_t PendingCount() const { return count_; }
    // The newest line waiting; only when PendingCount() > 0.
    const LogLine& Last() const { return ring_[(start_ + count_ - 1) % kRing]; }

    // The process's own log, for what happens outside any game. Thread-safe.
    static Log& Process();

private:
    void Keep(LogLevel level, std::string_view text);
    std::vector<LogLine> ring_;  // grows up to kRing, then is written round
    std::size_t start_ = 0, count_ = 0;
    bool verbose_ = false;
    bool echo_ = true;
    std::mutex* lock_ = nullptr;  // the process log's
};

const char* LevelName(LogLevel level);

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// The diagnostic log: information, warning and error lines. Every line is kept for the
// state dump and the tests; warnings and errors also go to stderr, information lines
// only when verbose.
#include <functional>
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
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetVerbose(bool verbose);
    static void SetEcho(bool echo);  // off: nothing goes to stderr (tests)
    // Every line also goes to `sink` (a log file) from now on; an empty one stops it.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    // Lines written since the last Take(); Take() empties the buffer.
    static std::vector<LogLine> Take();
    static const std::vector<LogLine>& Pending();
};

const char* LevelName(LogLevel level);

}  // namespace engine

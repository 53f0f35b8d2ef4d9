// SPDX-License-Identifier: MIT
#pragma once
// The log file a player attaches to a bug report: cinco-carriles.log in the state folder
// keeps the lines of the last five runs, each run under a line that says when it began and
// which version it was, each line with its time of day.
#include <cstddef>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/log.h"

namespace platform {

class RunLog {
public:
    static constexpr std::size_t kRuns = 5;
    static constexpr const char* kFile = "cinco-carriles.log";
    static constexpr const char* kRunMark = "=== ";  // the first line of a run

    // Keeps the last kRuns - 1 runs of the file in `folder` and starts this one; false
    // with `error` set when it cannot be written (the game goes on without it).
    bool Start(const std::string& folder, const std::string& version, std::string& error);
    // Writes one line with the time of day, at once (a crash keeps what came before). Any
    // thread may write: the game's log and the front end's share the file.
    void Write(engine::LogLevel level, std::string_view text);
    bool open() const { return out_.is_open(); }
    const std::string& path() const { return path_; }

private:
    std::mutex lock_;
    std::ofstream out_;
    std::string path_;
};

}  // namespace platform

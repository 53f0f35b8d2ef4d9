// SPDX-License-Identifier: MIT
#include "platform/run_log.h"

#include <chrono>
#include <ctime>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// Keeps a text log that holds several runs in one file. Start reads the old file into memory as
// one string per run, truncates it, writes the newest runs back and adds a header line for the new
// one. Write then appends stamped lines under the mutex. Start takes no lock, so it belongs before
// the first Write from another thread.
std::string Now(const char* format, bool millis) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    std::string out = buf;
    if (millis) {
        // The remainder is the part within the second, padded to three digits: 7 ms gives ".007".
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        char part[8];
        std::snprintf(part, sizeof part, ".%03d", static_cast<int>(ms));
        out += part;
    }
    return out;
}

}  // namespace

bool RunLog::Start(const std::string& folder, const std::string& version, std::string& error) {
    path_ = folder + "/" + kFile;
    // The runs kept: each begins at a line with the run mark.
    std::vector<std::string> runs;
    if (std::ifstream in(path_); in) {
        std::string line;
        while (std::getline(in, line)) {
            // Lines ahead of the first mark form a run of their own, so back() below has an
            // element.
            if (line.rfind(kRunMark, 0) == 0 || runs.empty()) runs.emplace_back();
            runs.back() += line + "\n";
        }
    }
    // Opening empties the file, so the old runs must be in memory by now.
    out_.open(path_, std::ios::trunc);
    if (!out_) {
        error = "the log file " + path_ + " cannot be written";
        return false;
    }
    // Leaves room for the new run: of 7 runs found, from is 3 and runs 3 to 6 are written back.
    const std::size_t from = runs.size() >= kRuns ? runs.size() - (kRuns - 1) : 0;
    for (std::size_t i = from; i < runs.size(); ++i) out_ << runs[i];
    out_ << kRunMark << "Cinco Carriles " << version << ", started " << Now("%Y-%m-%d %H:%M:%S %z", false) << "\n";
    out_.flush();
    return true;
}

void RunLog::Write(engine::LogLevel level, std::string_view text) {
    const std::lock_guard<std::mutex> held(lock_);
    if (!out_) return;
    out_ << Now("%H:%M:%S", true) << " [" << engine::LevelName(level) << "] " << text << "\n";
    out_.flush();
}

}  // namespace platform

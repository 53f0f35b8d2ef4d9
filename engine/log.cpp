// SPDX-License-Identifier: MIT
#include "engine/log.h"

#include <cstdio>
#include <optional>

namespace engine {

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Keep(LogLevel level, std::string_view text) {
    if (ring_.size() < kRing) {
        // The whole ring's room at the first line: a race writes more lines than it holds.
        if (ring_.empty()) ring_.reserve(kRing);
        LogLine& line = ring_.emplace_back();
        line.level = level;
        line.text.assign(text);
        ++count_;
        return;
    }
    // A full ring: the line goes where the oldest was, reusing its storage.
    LogLine& slot = ring_[(start_ + count_) % kRing];
    slot.level = level;
    slot.text.assign(text);
    if (count_ < kRing)
        ++count_;
    else
        start_ = (start_ + 1) % kRing;
}

void Log::Write(LogLevel level, std::string_view text) {
    // A game's information line, read by nobody but the dump: the play time every frame.
    if (level == LogLevel::Info && !verbose_ && !lock_ && !sink_) {
        Keep(level, text);
        return;
    }
    std::optional<std::lock_guard<std::mutex>> held;
    if (lock_) held.emplace(*lock_);
    Keep(level, text);
    if (echo_ && (level != LogLevel::Info || verbose_))
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (sink_) sink_(level, text);
}

void Log::SetSink(Sink sink) {
    std::optional<std::lock_guard<std::mutex>> held;
    if (lock_) held.emplace(*lock_);
    sink_ = std::move(sink);
}

std::vector<LogLine> Log::Take() {
    std::optional<std::lock_guard<std::mutex>> held;
    if (lock_) held.emplace(*lock_);
    std::vector<LogLine> out;
    out.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) out.push_back(std::move(ring_[(start_ + i) % kRing]));
    if (ring_.size() < kRing) {
        ring_.clear();  // keeps its capacity
    } else {
        for (std::size_t i = 0; i < count_; ++i) ring_[(start_ + i) % kRing].text.clear();
    }
    start_ = ring_.size() < kRing ? 0 : (start_ + count_) % kRing;
    count_ = 0;
    return out;
}

Log& Log::Process() {
    static std::mutex lock;
    static Log log = [] {
        Log l;
        l.lock_ = &lock;
        return l;
    }();
    return log;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/services.h"

#include "engine/log.h"

namespace engine {

// The size is checked before the copy, so `bytes` keeps what the caller had on Missing or Failed;
// a file of exactly `most` bytes is still read.
Storage::Read MemoryStorage::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t most,
                                      std::string& error) {
    auto it = files.find(path);
    if (it == files.end()) return Read::Missing;
    if (it->second.size() > most) {
        error = path + ": larger than " + std::to_string(most) + " bytes";
        return Read::Failed;
    }
    bytes = it->second;
    return Read::Ok;
}

bool MemoryStorage::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // A refused write leaves the stored file and the count in `writes` as they were.
    if (failWrites) {
        error = path + ": No space left on device";
        return false;
    }
    ++writes;
    files[path] = bytes;
    return true;
}

bool MemoryStorage::MoveAside(const std::string& path, const std::string& suffix, std::string& moved,
                              std::string& error) {
    auto it = files.find(path);
    if (it == files.end()) {
        error = path + ": no such file";
        return false;
    }
    for (int n = 1;; ++n) {
        // The first try has no number: for "a" with suffix ".bad", "a.bad" comes first, then
        // "a.bad.2", "a.bad.3".
        moved = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        if (!files.count(moved)) break;
    }
    // Adding a map entry leaves `it` valid, so the bytes move without a copy; the old name goes
    // only afterwards.
    files[moved] = std::move(it->second);
    files.erase(path);
    return true;
}

std::uint64_t NullHttpClient::Get(const std::string& address, Done done) {
    if (!told_) {
        told_ = true;
        (log ? *log : Log::Process())
            .Warning(std::string(kError) + ": every request fails (the first was " + address + ")");
    }
    // Runs inside Get, before the caller has the request's number.
    done(false, kError);
    // Incremented first, so numbers start at 1.
    return ++next_;
}

NetworkReach NullReachability::Current() {
    if (!told_) {
        told_ = true;
        (log ? *log : Log::Process())
            .Warning("No reachability service in this run: the network reads as not reachable");
    }
    return NetworkReach::NotReachable;
}

}  // namespace engine

#include "engine/services.h"

namespace engine {

Storage::Read MemoryStorage::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string&) {
    auto it = files.find(path);
    if (it == files.end()) return Read::Missing;
    bytes = it->second;
    return Read::Ok;
}

bool MemoryStorage::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (failWrites) {
        error = path + ": No space left on device";
        return false;
    }
    ++writes;
    files[path] = bytes;
    return true;
}

bool MemoryStorage::MoveAside(const std::string& path, const std::string& suffix, std::string& moved, std::string& error) {
    auto it = files.find(path);
    if (it == files.end()) {
        error = path + ": no such file";
        return false;
    }
    for (int n = 1;; ++n) {
        moved = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        if (!files.count(moved)) break;
    }
    files[moved] = std::move(it->second);
    files.erase(path);
    return true;
}

}  // namespace engine

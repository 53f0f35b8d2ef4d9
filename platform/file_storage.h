// SPDX-License-Identifier: MIT
#pragma once
// The profile's files on disk, written so that a crash or a full disk never leaves a
// damaged file behind: a temporary file in the same folder, flushed to the disk, renamed
// over the old one, and the folder itself flushed. A save through a symbolic link
// replaces the file the link leads to, in that file's own folder, and keeps the link.
#include <functional>
#include <string_view>

#include "engine/services.h"

namespace platform {

// Reads a whole file of at most `most` bytes when it is a regular file (a symbolic link to
// one is followed). A pipe, a socket, a device or a folder is NotAFile at once: it is never
// opened for a read that could wait for ever.
engine::Storage::Read ReadRegularFile(const std::string& path, std::size_t most, std::vector<std::uint8_t>& bytes,
                                      std::string& error);

class FileStorage final : public engine::Storage {
public:
    Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t most,
                  std::string& error) override;
    bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved, std::string& error) override;

    // A disk that fails as the tests need one to, whoever runs them: permission bits do not
    // stop root, and a full disk takes a mount. ReadOnly refuses every name made, moved or
    // removed as a read-only file system does; Full takes the files and refuses their bytes.
    enum class Fault { None, ReadOnly, Full };
    void Simulate(Fault fault) { fault_ = fault; }

private:
    Fault fault_ = Fault::None;
};

// The temporary name a write starts under, "NAME.tmp-XXXXXX" beside NAME; a killed save
// can leave one behind.
inline constexpr std::string_view kTemporaryMark = ".tmp-";
// Removes from `folder` the regular files named as a write's temporary of a file
// `ours` says the game writes there; nothing else is touched. Returns the paths removed.
std::vector<std::string> RemoveTemporaries(const std::string& folder,
                                           const std::function<bool(std::string_view file)>& ours);

}  // namespace platform

// SPDX-License-Identifier: MIT
#pragma once
// The profile's files on disk, written so that a crash or a full disk never leaves a
// damaged file behind: a temporary file in the same folder, flushed to the disk, renamed
// over the old one, and the folder itself flushed.
#include "engine/services.h"

namespace platform {

class FileStorage final : public engine::Storage {
public:
    Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved, std::string& error) override;
};

}  // namespace platform

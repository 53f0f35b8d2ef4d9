// SPDX-License-Identifier: MIT
#include "platform/file_storage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/data_folder.h"

namespace platform {

namespace {

constexpr std::size_t kMaxFile = 1 << 20;  // a profile is under a kilobyte

std::string Why(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

engine::Storage::Read FileStorage::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                            std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No such file, or a path through something that is not a folder: nothing there.
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        error = Why(path);
        return Read::Failed;
    }
    bytes.clear();
    std::uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Why(path);
            ::close(fd);
            return Read::Failed;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buf, buf + n);
        if (bytes.size() > kMaxFile) {
            error = path + ": larger than any profile";
            ::close(fd);
            return Read::Failed;
        }
    }
    ::close(fd);
    return Read::Ok;
}

bool FileStorage::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string folder = FolderOf(path);
    if (!EnsureFolder(folder, error)) return false;
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Why(path);
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok) error = Why(path);
    if (::close(fd) != 0 && ok) {
        error = Why(path);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = Why(path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk before the save counts as done.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileStorage::MoveAside(const std::string& path, const std::string& suffix, std::string& moved,
                            std::string& error) {
    for (int n = 1; n < 1000; ++n) {
        moved = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        // A hard link never replaces an existing name; the original goes only once the
        // copy under its new name exists.
        if (::link(path.c_str(), moved.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                error = Why(path);
                return false;
            }
            return true;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: a rename that refuses to replace.
        if (errno == EPERM || errno == EXDEV || errno == ENOTSUP) {
            std::error_code ec;
            if (std::filesystem::exists(moved, ec)) continue;
            if (::rename(path.c_str(), moved.c_str()) == 0) return true;
        }
        error = Why(path);
        return false;
    }
    error = path + ": too many damaged copies beside it";
    return false;
}

}  // namespace platform

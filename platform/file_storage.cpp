// SPDX-License-Identifier: MIT
#include "platform/file_storage.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/data_folder.h"

namespace platform {

namespace {

std::string Why(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

// "saves/a.dat" gives "saves", "/a.dat" gives "/" and a bare "a.dat" gives ".", so the result can
// always be opened as a folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// What stands under a name that is not a regular file, for the message that refuses it.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// One write may take fewer bytes than asked, so the rest is offered again until nothing is left. A
// signal's interruption is retried; an empty buffer succeeds without a write.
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

// The file a save replaces: `path` itself, or the one its chain of symbolic links leads
// to (which need not exist yet). Empty, with `error` set, for a chain that never ends.
std::string FollowLinks(const std::string& path, std::string& error) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char target[4096];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof target) {
            error = n < 0 ? Why(at) : at + ": a link too long to follow";
            return {};
        }
        const std::string to(target, static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : FolderOf(at) + "/" + to;
    }
    error = path + ": too many levels of symbolic links";
    return {};
}

}  // namespace

engine::Storage::Read ReadRegularFile(const std::string& path, std::size_t most, std::vector<std::uint8_t>& bytes,
                                      std::string& error) {
    using Read = engine::Storage::Read;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // No such file, or a path through something that is not a folder: nothing there.
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        error = Why(path);
        return Read::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is " + KindOf(st.st_mode) + ", not a file";
        return Read::NotAFile;
    }
    // Opened without waiting, and asked again once open, in case something else took the
    // name in between: a pipe put there now would still never hold the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        error = Why(path);
        return Read::Failed;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is " + KindOf(st.st_mode) + ", not a file";
        ::close(fd);
        return Read::NotAFile;
    }
    if (static_cast<std::uint64_t>(st.st_size) > most) {
        error = path + ": " + std::to_string(st.st_size) + " bytes, larger than the " + std::to_string(most) +
            " this file can hold";
        ::close(fd);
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
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > most) {
            error = path + ": larger than the " + std::to_string(most) + " bytes this file can hold";
            ::close(fd);
            return Read::Failed;
        }
    }
    ::close(fd);
    return Read::Ok;
}

engine::Storage::Read FileStorage::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t most,
                                            std::string& error) {
    return ReadRegularFile(path, most, bytes, error);
}

bool FileStorage::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string target = FollowLinks(path, error);
    if (target.empty()) return false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = target + " is " + KindOf(st.st_mode) + ", not a file: nothing is written over it";
        return false;
    }
    const std::string folder = FolderOf(target);
    if (!EnsureFolder(folder, error)) return false;
    if (fault_ == Fault::ReadOnly) {
        errno = EROFS;
        error = Why(path);
        return false;
    }
    std::string temp = target + std::string(kTemporaryMark) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Why(path);
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = fault_ != Fault::Full && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (fault_ == Fault::Full) errno = ENOSPC;
    if (!ok) error = Why(path);
    if (::close(fd) != 0 && ok) {
        error = Why(path);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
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
    if (fault_ == Fault::ReadOnly) {
        errno = EROFS;
        error = Why(path);
        return false;
    }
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
        // Folders, and file systems without hard links: a rename that refuses to replace.
        if (errno == EPERM || errno == EXDEV || errno == ENOTSUP) {
            std::error_code ec;
            if (std::filesystem::symlink_status(moved, ec).type() != std::filesystem::file_type::not_found) continue;
            if (::rename(path.c_str(), moved.c_str()) == 0) return true;
        }
        error = Why(path);
        return false;
    }
    error = path + ": too many damaged copies beside it";
    return false;
}

std::vector<std::string> RemoveTemporaries(const std::string& folder,
                                           const std::function<bool(std::string_view file)>& ours) {
    constexpr std::size_t kTail = kTemporaryMark.size() + 6;  // mkstemp's six letters and digits
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= kTail ||
            std::string_view(name).substr(name.size() - kTail, kTemporaryMark.size()) != kTemporaryMark)
            continue;
        bool letters = true;
        for (std::size_t i = name.size() - 6; i < name.size(); ++i)
            letters = letters && std::isalnum(static_cast<unsigned char>(name[i]));
        std::error_code kind;
        if (!letters || !ours(std::string_view(name).substr(0, name.size() - kTail)) || !entry.is_regular_file(kind) ||
            entry.is_symlink(kind))
            continue;
        if (std::filesystem::remove(entry.path(), kind)) removed.push_back(entry.path().string());
    }
    return removed;
}

}  // namespace platform

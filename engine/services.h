#pragma once
// What the engine borrows from the platform. Each has a null twin, so a missing service
// is never a crash: the headless driver and the tests run on the null ones.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class AdNetwork;  // engine/ads.h

// Plays the clips the audio model asks for.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on the voice of `source`, cutting what that voice was playing.
    virtual void Play(std::uint64_t source, const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(std::uint64_t source) = 0;
    virtual void SetPaused(bool paused) = 0;  // every voice at once
};

class NullAudio final : public AudioBackend {
public:
    void Play(std::uint64_t, const std::string&, float, float, bool) override {}
    void Stop(std::uint64_t) override {}
    void SetPaused(bool) override {}
};

// Opens a web address in the system browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool Open(const std::string& address) = 0;
};

class NullLinkOpener final : public LinkOpener {
public:
    bool Open(const std::string&) override { return false; }
};

// Whole-file storage in the app's data folder. A write replaces the file atomically: a
// crash in the middle leaves the old file or the new one, never a damaged one.
class Storage {
public:
    enum class Read { Ok, Missing, Failed };
    virtual ~Storage() = default;
    virtual Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) = 0;
    // Creates the folder when needed.
    virtual bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) = 0;
    // Renames the file to a new name beside it that no file has; `moved` gets that name.
    virtual bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved, std::string& error) = 0;
};

// Files kept in memory only: for tests, and when there is no data folder.
class MemoryStorage final : public Storage {
public:
    Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved, std::string& error) override;
    std::map<std::string, std::vector<std::uint8_t>> files;
    bool failWrites = false;  // as a full disk would
    int writes = 0;
};

struct Services {
    AdNetwork* ads = nullptr;  // none: the null network, which fills no ad
    AudioBackend* audio = nullptr;
    LinkOpener* links = nullptr;
    Storage* storage = nullptr;
    std::string dataFolder;  // the app's persistent data folder
};

}  // namespace engine

#pragma once
// What the engine borrows from the platform. Each has a null twin, so a missing service
// is never a crash: the headless driver and the tests run on the null ones.
#include <cstdint>
#include <string>

namespace engine {

class AudioSource;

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

struct Services {
    AudioBackend* audio = nullptr;
    LinkOpener* links = nullptr;
    std::string dataFolder;  // the app's persistent data folder
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// What the engine borrows from the platform. Each has a null twin, so a missing service
// is never a crash: the headless driver and the tests run on the null ones.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class AdNetwork;  // engine/ads.h
class Log;        // engine/log.h

// Which volume a sound answers to: the settings give each group its own.
enum class AudioGroup : std::uint8_t { Effects, Music };

// How a voice sounds: what a playing voice can change without starting over. Grit is how
// rough a synthesised voice sounds, 0 smooth to 1 harsh; a sound with no rough side
// ignores it. Pan runs from -1 (left) to 1 (right).
struct VoiceTone {
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    float grit = 0;
    bool operator==(const VoiceTone&) const = default;
};

// Plays the clips the audio model asks for.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on the voice of `source`, cutting what that voice was playing.
    virtual void Play(std::uint64_t source, const std::string& clip, const VoiceTone& tone, bool loop,
                      AudioGroup group) = 0;
    // Changes the tone of a voice that plays, from where it is; nothing for one that does not.
    virtual void Tune(std::uint64_t source, const VoiceTone& tone) = 0;
    virtual void Stop(std::uint64_t source) = 0;
    virtual void SetPaused(bool paused) = 0;  // every voice at once
    virtual void SetVolume(AudioGroup group, float volume) = 0;
};

class NullAudio final : public AudioBackend {
public:
    void Play(std::uint64_t, const std::string&, const VoiceTone&, bool, AudioGroup) override {}
    void Tune(std::uint64_t, const VoiceTone&) override {}
    void Stop(std::uint64_t) override {}
    void SetPaused(bool) override {}
    void SetVolume(AudioGroup, float) override {}
};

// Opens a web address in the system browser; what it has to say goes to `log`, the log
// of the game that asked.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool Open(const std::string& address, Log& log) = 0;
};

class NullLinkOpener final : public LinkOpener {
public:
    bool Open(const std::string&, Log&) override { return false; }
};

// Whole-file storage in the app's data folder. A write replaces the file atomically: a
// crash in the middle leaves the old file or the new one, never a damaged one.
class Storage {
public:
    // NotAFile: something else stands under the name (a pipe, a socket, a device, a
    // folder); it is never opened for reading.
    enum class Read { Ok, Missing, NotAFile, Failed };
    virtual ~Storage() = default;
    // Reads the whole file; a file larger than `most` bytes is Failed, since no writer
    // of the game writes one.
    virtual Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t most,
                          std::string& error) = 0;
    // Creates the folder when needed.
    virtual bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) = 0;
    // Renames the file to a new name beside it that no file has; `moved` gets that name.
    virtual bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved,
                           std::string& error) = 0;
};

// Files kept in memory only: for tests, and when there is no data folder.
class MemoryStorage final : public Storage {
public:
    Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t most,
                  std::string& error) override;
    bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override;
    bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved, std::string& error) override;
    std::map<std::string, std::vector<std::uint8_t>> files;
    bool failWrites = false;  // as a full disk would
    int writes = 0;
};

// GET requests over HTTP or HTTPS, carried out off the main thread. A component does not
// use this directly: it makes an engine::HttpRequest (engine/http.h), whose answer comes
// back through the engine's mailbox.
class HttpClient {
public:
    // The outcome of one request: `ok` for a 2xx answer; otherwise `error` says why, with
    // the answer's status line ("HTTP/1.1 404 Not Found") or the transfer's own text
    // ("Could not resolve host: nadie.invalid").
    using Done = std::function<void(bool ok, const std::string& error)>;
    virtual ~HttpClient() = default;
    // Starts a GET of `address`. `done` runs once when it ends, on any thread, perhaps
    // before Get returns. Returns the request's number, never 0.
    virtual std::uint64_t Get(const std::string& address, Done done) = 0;
    // Stops a request in flight: once Cancel returns, its `done` has finished running
    // if it had started, and will never run again. Nothing happens for one that is over.
    virtual void Cancel(std::uint64_t request) = 0;
};

// No network at all: every request fails at once, and the log says so the first time.
class NullHttpClient final : public HttpClient {
public:
    static constexpr const char* kError = "No HTTP client in this run";
    std::uint64_t Get(const std::string& address, Done done) override;
    void Cancel(std::uint64_t) override {}
    Log* log = nullptr;  // where it says so; none: the process's log

private:
    std::uint64_t next_ = 0;
    bool told_ = false;
};

// Whether the device has a way out: a network interface up with an address and a
// route through it. Mobile data and a local network both count as reachable.
enum class NetworkReach : std::uint8_t { NotReachable, ViaCarrierData, ViaLocalArea };

class Reachability {
public:
    virtual ~Reachability() = default;
    // The latest state known; never waits.
    virtual NetworkReach Current() = 0;
};

// Nothing to ask: never reachable, and the log says so the first time.
class NullReachability final : public Reachability {
public:
    NetworkReach Current() override;
    Log* log = nullptr;  // where it says so; none: the process's log

private:
    bool told_ = false;
};

// The player's key table, where the front end has one (the desktop's keyboard and
// gamepads): what the settings' Controles page lists and changes.
class KeyTable {
public:
    virtual ~KeyTable() = default;
    struct Row {
        std::string action;  // as the page names it
        std::string keys;    // the keys, as the page shows them; empty: none
        std::string pad;     // the gamepad buttons; empty: none
    };
    virtual std::vector<Row> Rows() const = 0;
    // The next key (or gamepad button) pressed becomes the first of that row's action;
    // a key another action had goes to it in exchange for the one it replaces.
    virtual void Listen(std::size_t row, bool pad) = 0;
    struct Listening {
        bool on = false;
        std::size_t row = 0;
        bool pad = false;
    };
    virtual Listening listening() const = 0;
    // The last exchange: `key` was taken from row `from`, which got `given` instead.
    struct Exchanged {
        bool happened = false;
        std::string key, given;
        std::size_t from = 0, to = 0;
    };
    virtual Exchanged lastExchange() const = 0;
    virtual void RestoreDefaults() = 0;
    // Grows at every change of what the page shows (a key bound, a wait begun or given
    // up, the defaults back), so that the page writes its rows only then.
    virtual std::uint64_t changes() const = 0;
};

struct Services {
    AdNetwork* ads = nullptr;  // none: the null network, which fills no ad
    AudioBackend* audio = nullptr;
    LinkOpener* links = nullptr;
    Storage* storage = nullptr;
    HttpClient* http = nullptr;
    Reachability* reachability = nullptr;
    std::string dataFolder;    // the app's persistent data folder: the profile, the replays
    std::string configFolder;  // the player's settings; the data folder when not given
    KeyTable* keys = nullptr;  // none: no keys to change
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// Replays: a run of the game kept as what it started from and what came in from outside,
// each with its frame, so that it can be run again frame for frame.
//
// A replay is a text file, one entry a line:
//
//   cinco-carriles repeticion 1        the format and its version, always first
//   version 0.1.0                      the game that recorded it (another one refuses it)
//   semilla 42                         the seed of every random draw
//   paso fijo | paso real              the fixed step, or each frame's own time (below)
//   carpeta /home/ana/.local/...       the profile's folder as the game named it
//   perfil ninguno | perfil HEX        the profile file (datos.dat) as it was at launch
//   mundo guion                        the outside world of a run without a window, whose
//                                      script's `net`, `probe` and `ad` lines are inputs
//   mundo real local house [no-abren]  or a window run's real one: the reachability at
//                                      launch (local, datos, ninguna), the ads' network, and
//                                      whether its ads fail to open; its answers are inputs
//                                      (app/runner/outside.h)
//   12 press GMIniciarJuego            an input: after frame 12, before frame 13, a
//                                      driver command (press, call, focus, net, probe,
//                                      ad) or a window's (touch X Y, pantalla W H)
//   t 0.016713                         with `paso real`, the time of the next frame,
//                                      one line for each frame, in order
//   fin 6603                           the last frame, always last
//
// The outside world's answers are inputs too: in a run without a window the script's
// `net`, `probe` and `ad` lines are kept as they ran, in a window run what the real
// network and ads answered. A replay of format 1 has no `mundo` line: its world is the
// script's. A replay is read defensively: a cut,
// damaged or hostile file gives a clear error and nothing runs.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/dump.h"
#include "engine/services.h"

namespace engine {
class Engine;
class MemoryStorage;
class Storage;
}  // namespace engine

namespace app {

class KeptWorld;

struct Replay {
    static constexpr int kFormat = 2;
    static constexpr int kOldestFormat = 1;
    // A replay longer than a day of play, or a file larger than this, is refused.
    static constexpr std::uint64_t kMostFrames = 60ull * 60 * 60 * 24;
    static constexpr std::size_t kMostBytes = 64u << 20;
    static constexpr std::size_t kLongestLine = 4096;  // but the profile's
    // The longest frame time read, in seconds; the engine never runs a longer frame, and
    // the recorder keeps the time the engine ran.
    static constexpr double kLongestFrame = 1.0;

    struct Input {
        std::uint64_t frame = 0;  // runs once this many frames have run
        std::string line;
    };
    std::string version;
    std::uint64_t seed = 0;
    bool fixedStep = true;
    std::string folder;
    std::optional<std::vector<std::uint8_t>> profile;  // none: no profile file at launch
    // The real outside world of a window run; none: the script's.
    struct World {
        engine::NetworkReach reachAtLaunch = engine::NetworkReach::ViaLocalArea;
        std::string adService = "none";  // the ads' network, as the dump names it
        bool opensFail = false;          // every ad shown fails to open
    };
    std::optional<World> world;
    std::vector<Input> inputs;
    std::vector<double> frameTimes;  // with the real step: frame i+1 ran for frameTimes[i]
    std::uint64_t lastFrame = 0;
};

std::string WriteReplay(const Replay& replay);
// The lines WriteReplay writes, one kind at a time: all of them before the first input,
// an input, a frame's time, and the end. The recorder counts its bytes with them.
std::string ReplayStart(const Replay& replay);
std::string InputLine(const Replay::Input& input);
std::string FrameTimeLine(double seconds);
std::string EndLine(std::uint64_t lastFrame);
// False with `error` set for anything but a whole, well-formed replay.
bool ReadReplay(std::string_view text, Replay& replay, std::string& error);
// False with `error` set when the replay was recorded by another version of the game.
bool SameVersion(const Replay& replay, std::string& error);

// The digest of the game's state: a 64-bit FNV-1a hash, in hexadecimal, of the dump
// without what happened since the last one (log, sounds, links, requests).
std::string Digest(engine::Engine& engine, const DumpConfig& config);
// The line a replay played back prints at its end, and a run asked for it: {"frame":N,"digest":HEX}.
std::string DigestLine(engine::Engine& engine, const DumpConfig& config);

// The profile's replays are kept in this folder of it, the last kKept, the oldest
// removed first.
inline constexpr const char* kReplayFolder = "repeticiones";
inline constexpr int kKept = 20;

// Keeps the replay of a run: the driver and the window loop tell it the inputs and each
// frame; it writes the file each time a race is left and at the end of a run in a race.
// Every file it writes is one the reader takes: a run that reaches the reader's limits (a
// day of play, the largest file) ends its replay there, with a log line.
class Recorder {
public:
    Recorder(Replay start, engine::Storage& storage);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The storage the recorded game is to read and write through: the recorder's own, the
    // same files, which keeps the profile's bytes as the game's load read them, so that
    // the replay starts from the very profile the game played.
    engine::Storage& storage() { return keeping_; }

    void Input(std::uint64_t frame, std::string_view line);
    // The frame about to run after `frame` frames, at the real time `seconds`: the kept
    // world's answers come in first, and the time kept is the one the engine runs it for.
    void BeforeFrame(std::uint64_t frame, double seconds);
    // A window run's real outside world, whose answers the replay keeps.
    void Keep(KeptWorld& world);
    void AfterFrame(engine::Engine& engine);
    // The same, told as numbers: `frames` have run, the last one in the race or not.
    void AfterFrame(std::uint64_t frames, bool racing);
    void Finish(engine::Engine& engine);
    void Finish(std::uint64_t frames);
    const std::string& lastWritten() const { return lastWritten_; }
    // The run went past what a replay holds; nothing after `frames` is kept.
    bool full() const { return full_; }

private:
    engine::Log* log_ = nullptr;  // the game's, once a frame of it has been seen
    class Keeping final : public engine::Storage {
    public:
        Keeping(Recorder& recorder, engine::Storage& files) : recorder_(recorder), files_(files) {}
        Read ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t most,
                      std::string& error) override;
        bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override {
            return files_.WriteFile(path, bytes, error);
        }
        bool MoveAside(const std::string& path, const std::string& suffix, std::string& moved,
                       std::string& error) override {
            return files_.MoveAside(path, suffix, moved, error);
        }

    private:
        Recorder& recorder_;
        engine::Storage& files_;
        bool read_ = false;
    };

    // False, and the replay ended at `frame`, when `more` bytes would take the file past
    // the largest the reader takes.
    bool Room(std::uint64_t frame, std::size_t more);
    void End(std::uint64_t frame, const std::string& why);
    void Write(std::uint64_t lastFrame);
    Replay replay_;
    engine::Storage& storage_;
    Keeping keeping_{*this, storage_};
    KeptWorld* world_ = nullptr;
    std::size_t startBytes_ = 0;  // the lines before the first input
    std::size_t bytes_ = 0;       // the inputs' and the frame times' lines
    bool inRace_ = false;
    bool raceUnwritten_ = false;
    bool full_ = false;
    int written_ = 0;
    std::string lastWritten_;
};

struct GameSetup;
class Driver;
class ReplayedWorld;

// A recorder for the game `setup` is about to start, over the files of `storage`; none
// when the profile has no folder. The setup's seed, step and folder are the replay's, and
// the setup's storage becomes the recorder's.
std::unique_ptr<Recorder> RecordRun(GameSetup& setup, engine::Storage& storage);

// The setup of a game that replays `replay`: its seed, its step, and its profile in
// `memory`, under the folder's name it was recorded in, so that nothing of the player's
// own profile is read or written.
void SetUpReplay(const Replay& replay, GameSetup& setup, engine::MemoryStorage& memory);

// Runs a replay on the game started from it, through `driver`, frame for frame.
class Playback {
public:
    // `world`: the kept world the replay's answers go to, for a window run's replay.
    Playback(const Replay& replay, engine::Engine& engine, Driver& driver, ReplayedWorld* world = nullptr);
    bool Done() const;
    // The inputs due before the next frame, then that frame at its recorded time.
    void Step();
    // Every frame to the last, then the inputs after it.
    void Run();

private:
    void RunInputs();
    const Replay& replay_;
    engine::Engine& engine_;
    Driver& driver_;
    ReplayedWorld* world_;
    std::size_t next_ = 0;
};

// The paths of the replays kept in `folder`, oldest first.
std::vector<std::string> KeptReplays(const std::string& folder);

}  // namespace app

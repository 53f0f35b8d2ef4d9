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
    // The longest frame time kept, in seconds: the engine takes no more than a third of a
    // second from one frame anyway, so a longer stall (a machine busy elsewhere) is kept
    // as this and plays back the same.
    static constexpr double kLongestFrame = 1;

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
class Recorder {
public:
    Recorder(Replay start, engine::Storage& storage);
    // Reads the profile file of `folder` as the game is about to, for the replay's start.
    static std::optional<std::vector<std::uint8_t>> ProfileAtLaunch(engine::Storage& storage,
                                                                    const std::string& folder);

    void Input(std::uint64_t frame, std::string_view line);
    // The frame about to run after `frame` frames, and its time: the kept world's answers
    // come in first.
    void BeforeFrame(std::uint64_t frame, double seconds);
    // A window run's real outside world, whose answers the replay keeps.
    void Keep(KeptWorld& world);
    void AfterFrame(engine::Engine& engine);
    void Finish(engine::Engine& engine);
    const std::string& lastWritten() const { return lastWritten_; }

private:
    void Write(std::uint64_t lastFrame);
    Replay replay_;
    engine::Storage& storage_;
    KeptWorld* world_ = nullptr;
    bool inRace_ = false;
    bool raceUnwritten_ = false;
    int written_ = 0;
    std::string lastWritten_;
};

struct GameSetup;
class Driver;
class ReplayedWorld;

// A recorder for the game `setup` is about to start, reading the profile through
// `storage`; none when the profile has no folder. The setup's seed, step and folder are
// the replay's.
std::unique_ptr<Recorder> RecordRun(const GameSetup& setup, engine::Storage& storage);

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

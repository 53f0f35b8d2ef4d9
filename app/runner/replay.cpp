// SPDX-License-Identifier: MIT
#include "app/runner/replay.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/outside.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "platform/data_folder.h"

namespace app {

namespace {
// Records a run of the game and plays it back. While recording, the game reads its files through
// the Recorder's storage, which captures the profile; inputs and frame times pile up in one
// Replay, written out when a race is left or the recording stops in one. The numbers rely on
// BeforeFrame, the frame, then AfterFrame: an input marked 12 belongs between frames 12 and 13.
// Playback walks the same list by the engine's frame count, running the inputs due before each
// frame.
constexpr const char* kRaceScene = "Juego";
constexpr const char* kProfileFile = "/datos.dat";
}  // namespace

std::string Digest(engine::Engine& e, const DumpConfig& config) {
    DumpConfig state = config;
    state.streams = false;
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : Dump(e, state)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    static constexpr char kHex[] = "0123456789abcdef";
    // Filled from the lowest four bits backwards, so a small hash keeps its leading zeros and the
    // text is always 16 digits.
    for (int i = 15; i >= 0; --i, h >>= 4) buf[i] = kHex[h & 15];
    buf[16] = 0;
    return buf;
}

std::string DigestLine(engine::Engine& e, const DumpConfig& config) {
    return "{\"frame\":" + std::to_string(e.frameCount()) + ",\"digest\":\"" + Digest(e, config) + "\"}";
}

static_assert(engine::Engine::kMaxFrame <= Replay::kLongestFrame, "a frame the engine runs is one the reader takes");

Recorder::Recorder(Replay start, engine::Storage& storage) : replay_(std::move(start)), storage_(storage) {
    startBytes_ = ReplayStart(replay_).size();
}

engine::Storage::Read Recorder::Keeping::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                                  std::size_t most, std::string& error) {
    const Read read = files_.ReadFile(path, bytes, most, error);
    // Only the first read of the profile counts: a later one could return what this run itself
    // saved.
    if (!read_ && path == recorder_.replay_.folder + kProfileFile) {
        read_ = true;
        // Whatever the load met is what the replay's load meets: the bytes it read; an
        // empty file for one it could not read, which the replay's load puts aside too;
        // nothing for none.
        if (read == Read::Ok)
            recorder_.replay_.profile = bytes;
        else if (read != Read::Missing)
            recorder_.replay_.profile.emplace();
        // The profile is written among the start lines, so their size changes with it.
        recorder_.startBytes_ = ReplayStart(recorder_.replay_).size();
    }
    return read;
}

bool Recorder::Room(std::uint64_t frame, std::size_t more) {
    // The end line is counted at its longest.
    constexpr std::size_t kEnd = 4 + 20 + 1;
    // `more` is tested before it is added, with 25 bytes held back for "fin ", twenty digits and a
    // newline.
    if (startBytes_ + bytes_ + more + kEnd <= Replay::kMostBytes) return true;
    End(frame, "the replay has reached the largest file a replay may be");
    return false;
}

void Recorder::End(std::uint64_t frame, const std::string& why) {
    if (full_) return;
    full_ = true;
    (log_ ? *log_ : engine::Log::Process())
        .Warning("The replay of this run ends at frame " + std::to_string(frame) + ": " + why +
                 "; what follows is not kept");
    // A race cut short is still written, up to this frame; outside a race there is nothing to
    // write.
    if (raceUnwritten_ || inRace_) Write(frame);
    raceUnwritten_ = false;
}

void Recorder::Input(std::uint64_t frame, std::string_view line) {
    // A newline would read back as two entries, and a line over kLongestLine is past what a replay
    // holds, so neither is kept.
    if (full_ || line.find('\n') != std::string_view::npos || line.size() > Replay::kLongestLine) return;
    Replay::Input in{frame, std::string(line)};
    const std::size_t size = InputLine(in).size();
    if (!Room(frame, size)) return;
    bytes_ += size;
    replay_.inputs.push_back(std::move(in));
}

void Recorder::Keep(KeptWorld& world) {
    world_ = &world;
    replay_.world = world.Start();
    startBytes_ = ReplayStart(replay_).size();
}

void Recorder::BeforeFrame(std::uint64_t frame, double seconds) {
    if (full_) return;
    // LetIn notes its answers through Input with this same frame number, so playback gives them
    // before the same frame.
    if (world_) world_->LetIn(frame, *this);
    if (frame >= Replay::kMostFrames) return End(frame, "a replay holds a day of play at most");
    if (replay_.fixedStep) return;
    const double used = engine::Engine::FrameTime(seconds);
    const std::size_t size = FrameTimeLine(used).size();
    if (!Room(frame, size)) return;
    bytes_ += size;
    replay_.frameTimes.push_back(used);
}

void Recorder::AfterFrame(engine::Engine& e) {
    log_ = &e.log();
    AfterFrame(e.frameCount(), e.sceneName() == kRaceScene);
}

void Recorder::AfterFrame(std::uint64_t frames, bool racing) {
    if (full_) return;
    if (racing) raceUnwritten_ = true;
    // With frame 100 racing and 101 not, the replay ends at 101 and so includes the frame that
    // left the race.
    if (inRace_ && !racing) {
        Write(frames);
        raceUnwritten_ = false;
    }
    inRace_ = racing;
}

void Recorder::Finish(engine::Engine& e) {
    log_ = &e.log();
    Finish(e.frameCount());
}

void Recorder::Finish(std::uint64_t frames) {
    if (full_) return;
    if (raceUnwritten_) Write(frames);
    raceUnwritten_ = false;
}

std::vector<std::string> KeptReplays(const std::string& folder) {
    std::vector<std::string> kept;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/" + kReplayFolder, ec))
        if (entry.path().extension() == ".repeticion") kept.push_back(entry.path().string());
    std::sort(kept.begin(), kept.end());  // the names begin with the date and time
    return kept;
}

void Recorder::Write(std::uint64_t lastFrame) {
    // A copy, because recording goes on after a race and a later file holds the run from its start
    // again.
    Replay r = replay_;
    r.lastFrame = lastFrame;
    r.frameTimes.resize(std::min<std::size_t>(r.frameTimes.size(), lastFrame));
    const std::string text = WriteReplay(r);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string dir = replay_.folder + "/" + kReplayFolder + "/";
    std::string path;
    std::error_code ec;
    do {
        char name[64];
        // written_ grows through the run, so two races in one second get different names; the loop
        // steps past files already there.
        std::snprintf(name, sizeof name, "%s-%03d.repeticion", stamp, ++written_);
        path = dir + name;
    } while (std::filesystem::exists(path, ec));
    std::string error;
    if (!storage_.WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()), error)) {
        engine::Log::Process().Warning("The race's replay was not kept: " + error);
        return;
    }
    lastWritten_ = path;
    std::vector<std::string> kept = KeptReplays(replay_.folder);
    // The list is oldest first: with 22 files i takes 0 and 1, leaving 20. Adding on the left
    // keeps a short list from wrapping below zero.
    for (std::size_t i = 0; i + kKept < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
}

std::unique_ptr<Recorder> RecordRun(GameSetup& setup, engine::Storage& storage) {
    Replay start;
    start.version = CINCO_VERSION;
    start.seed = setup.seed;
    start.fixedStep = setup.fixedStep;
    start.folder = setup.dataFolder.empty() ? platform::DefaultDataFolder() : setup.dataFolder;
    // A newline in the folder would break its one-line entry. On null the setup is left as it was.
    if (start.folder.empty() || start.folder.find('\n') != std::string::npos) return nullptr;
    auto recorder = std::make_unique<Recorder>(std::move(start), storage);
    // The setup now points into the recorder, which must outlive the game's use of it.
    setup.storage = &recorder->storage();
    return recorder;
}

void SetUpReplay(const Replay& r, GameSetup& setup, engine::MemoryStorage& memory) {
    setup.seed = r.seed;
    setup.fixedStep = r.fixedStep;
    setup.dataFolder = r.folder.empty() ? "repeticion" : r.folder;
    memory.files.clear();
    // An empty profile still makes a file, of no bytes; without a profile there is no file.
    if (r.profile) memory.files[setup.dataFolder + kProfileFile] = *r.profile;
    setup.storage = &memory;
}

Playback::Playback(const Replay& replay, engine::Engine& engine, Driver& driver, ReplayedWorld* world)
    : replay_(replay), engine_(engine), driver_(driver), world_(world) {}

bool Playback::Done() const {
    return engine_.frameCount() >= replay_.lastFrame;
}

void Playback::RunInputs() {
    const std::uint64_t frame = engine_.frameCount();
    // Due means marked with the current count or less, and next_ only moves forward, so each input
    // runs once.
    for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame <= frame; ++next_) {
        const std::string& line = replay_.inputs[next_].line;
        const std::string_view command = std::string_view(line).substr(0, line.find(' '));
        if (IsOutsideCommand(command)) {
            OutsideInput answer;
            std::string error;
            if (!world_)
                engine_.log().Warning("The replay's '" + line + "' answers a real world it was not played in");
            else if (ReadOutsideInput(line, answer, error))
                world_->Run(answer);
            else
                engine_.log().Warning("The replay's '" + line + "': " + error);
            continue;
        }
        if (command == "touch" || command == "pantalla") {
            float xy[2] = {0, 0};
            // `at` is the space before the next argument. `touch 10 20` ends with n 2 and no space
            // left; `touch 10` stops at n 1 and `touch 1 2 3` leaves a space, so both are refused.
            std::size_t at = line.find(' '), n = 0;
            for (; at != std::string::npos && n < 2; ++n) {
                const std::size_t end = line.find(' ', at + 1);
                const engine::Value v =
                    ParseArgument(std::string_view(line).substr(at + 1, end == std::string::npos ? end : end - at - 1));
                if (auto* i = std::get_if<std::int32_t>(&v))
                    xy[n] = static_cast<float>(*i);
                else if (auto* f = std::get_if<float>(&v))
                    xy[n] = *f;
                else
                    break;
                at = end;
            }
            if (n != 2 || at != std::string::npos) {
                engine_.log().Warning("The replay's '" + line + "' is not two numbers; it is left out");
                continue;
            }
            if (command == "touch")
                engine_.ui().Touch({xy[0], xy[1]});
            else
                engine_.ui().SetScreen({xy[0], xy[1]});
            continue;
        }
        driver_.RunLine(line, static_cast<int>(next_ + 1));
    }
}

void Playback::Step() {
    RunInputs();
    if (Done()) return;
    const std::uint64_t frame = engine_.frameCount();
    // Indexed by the frames already run: after 12, frameTimes[12] is the time of frame 13. Should
    // the times run out, the fixed step stands in.
    driver_.Advance(
        1, replay_.fixedStep || frame >= replay_.frameTimes.size() ? Driver::kStep : replay_.frameTimes[frame]);
}

void Playback::Run() {
    while (!Done()) Step();
    // Inputs marked with lastFrame come due only once that frame has run, and the loop has ended
    // by then.
    RunInputs();
}

}  // namespace app

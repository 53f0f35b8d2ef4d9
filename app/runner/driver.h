// SPDX-License-Identifier: MIT
#pragma once
// The scripted driver: runs the game at the fixed step from one command a line.
//
//   press OPERATION [ARG]        a finger on the centre of the visible button bound to it
//   press @Path/To/Button        the same, for the button on that object
//   menu up|down|left|right|next|previous   moves the focus of the keys and the gamepad
//   menu accept | back           presses the focused button | the screen's back button
//   call CLASS OPERATION [ARG]   that operation of the live component of CLASS
//   frames N | seconds S         advance at the fixed step
//   focus lost | focus gained    the app's focus-change notification
//   ad ...                       the ads: see app/runner/ads.h
//   net reachable | unreachable  whether the device reaches a network
//   probe ok | fail ["TEXT"] | hang    how the next request is answered (queued, one a
//   probe after SECONDS ok | fail ["TEXT"]   request), at once or that much later
//   dump                         the state as one JSON line
//   digest                       the digest of the state (app/runner/replay.h)
//   quit
//
// ARG: true, false, a whole number, a number with a point, or a text ("in quotes" when
// it holds spaces). `#` starts a comment. A bad command prints an error line naming the
// line number and the game goes on.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/dump.h"
#include "engine/value.h"

namespace engine {
class Engine;
}

namespace app {

class Recorder;

class Driver {
public:
    static constexpr double kStep = 1.0 / 60.0;  // the engine's fixed step

    Driver(engine::Engine& engine, std::ostream& out, DumpConfig config = {});
    // Runs every line of `in`; returns when the script ends or says quit, or at the last
    // frame. Returns the number of the first line that the last frame cut short or kept
    // from running; 0 when the script ran to its end.
    int Run(std::istream& in);
    // One line; false once the script said quit.
    bool RunLine(std::string_view line, int number);
    // Advances at the fixed step (or frames of that time), never past the last frame.
    void Advance(int frames, double seconds = kStep);
    // Keeps the inputs and the frames of the run for its replay; none: nothing is kept.
    void Record(Recorder* recorder) { recorder_ = recorder; }

    // The frame the run stops at, counted from the start of the game: none is run after
    // it, by the script or by anyone else who asks the driver.
    void StopAtFrame(std::optional<std::uint64_t> frame) { lastFrame_ = frame; }
    bool Stopped() const;

private:
    void Error(int number, const std::string& what);
    bool Outside(const std::vector<std::string>& words, int number);
    engine::Engine& engine_;
    std::ostream& out_;
    DumpConfig config_;
    std::optional<std::uint64_t> lastFrame_;
    bool cut_ = false;  // the last frame came before the frames asked for
    Recorder* recorder_ = nullptr;
};

// Runs the script a run was started with (none: nothing), on the driver that then keeps
// the run to its last frame when `frames` is given; says on `notes` where the last frame
// stopped the script.
void RunScript(Driver& driver, std::istream* script, std::optional<int> frames, std::ostream& notes);

// Reads a driver argument: true/false, a whole number, a number with a point, or a text.
engine::Value ParseArgument(std::string_view word);

}  // namespace app

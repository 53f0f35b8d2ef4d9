// SPDX-License-Identifier: MIT
#pragma once
// The game in a window, played with the mouse, a touch screen, the keyboard or a gamepad,
// with sound.
//
// Besides the command line, a few variables help when testing the picture:
//   CINCO_QUALITY=0|1|2      starts at that quality level (the game may change it)
//   CINCO_FRAME_TIMES=FILE   writes each frame's time in milliseconds, one a line
//   CINCO_START_TIMES=FILE   writes when the window opened, showed the splash's ground,
//                            got the started game and showed its first frame: a word
//                            (window, ground, game, frame) and the clock's time in seconds
//                            since 1970, one a line
//   CINCO_HIDE_TEXT=1        draws the widgets without their words
//   CINCO_ADS=fill|nofill|fail|open-fails, CINCO_ADS_DELAY=SECONDS
//                            how the house ads answer (platform/house_ads.h)
#include <functional>
#include <iosfwd>

#include "app/runner/options.h"

namespace engine {
class Engine;
}

namespace app {

struct Replay;

// A test's hands on the window: asked at the start of each frame, before the window's
// events are read (so that what it pushes into SDL's queue comes through them); false
// closes the window. With hands the game runs at the fixed step, as fast as it can.
struct Hands {
    std::function<bool(engine::Engine&)> beforeFrame;
};

// Runs the game in a window until it is closed or the last frame (--frames) has run;
// `script`, when there is one, runs first, undrawn, at the fixed step; `replay`, when there
// is one, is played back frame for frame and the window closes at its end. Exit codes:
// 0 done, 1 the game could not start, 2 no display to open a window on.
int RunDesktop(const Options& options, std::istream* script, const Replay* replay = nullptr,
               const Hands* hands = nullptr);

}  // namespace app

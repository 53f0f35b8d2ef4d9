#pragma once
// The desktop front end: a window with the game drawn in it, played with the mouse, a
// touch screen, the keyboard or a gamepad, with sound.
//
// Besides the command line, a few variables help when testing the picture:
//   CINCO_QUALITY=0|1|2      starts at that quality level (the game may change it)
//   CINCO_FRAME_TIMES=FILE   writes each frame's time in milliseconds, one a line
//   CINCO_HIDE_TEXT=1        draws the widgets without their words
#include "app/runner/options.h"

namespace platform::desktop {

// Runs the game in a window until it is closed. Exit codes: 0 done, 1 the game could not
// start, 2 no display to open a window on.
int Run(const app::Options& options);

}  // namespace platform::desktop

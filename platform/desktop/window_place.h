// SPDX-License-Identifier: MIT
#pragma once
// Where the window was when the game last closed: its size, its place on the desktop
// (when the display let the game know it), full screen or not, and the display it was
// on. Kept in ventana.json beside the settings and put back at the next launch, within
// the displays there are then.
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

struct WindowPlace {
    int width = 1280, height = 720;  // the window's own size, also while in full screen
    bool fullscreen = false;
    bool placed = false;  // x and y are known
    int x = 0, y = 0;     // its top left corner on the desktop
    int display = 0;
};

// A display's area on the desktop.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr const char* kWindowFile = "ventana.json";
inline constexpr int kSmallestWidth = 320, kSmallestHeight = 180;

// Reads the file's text into `place`; false with `problem` set when it is not one (the
// place is then left as it was). A value out of its range is a problem too.
bool ReadWindowPlace(std::string_view text, WindowPlace& place, std::string& problem);
std::string WindowPlaceText(const WindowPlace& place);

// The place within the displays there are now: a display that is gone gives way to the
// first one, and the window to the middle of it; a window larger than its display
// shrinks to it; one that lies partly off its display moves back onto it.
WindowPlace FitWindowPlace(WindowPlace place, const std::vector<DisplayArea>& displays);

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
#pragma once
// Whether a window manager looks after the game's window. Only on X11 can there be none
// (a bare X server, a kiosk); the X11 headers stay in their own file, their macros away
// from the rest.
struct SDL_Window;

namespace platform::desktop {

bool WindowManaged(SDL_Window* window);

}  // namespace platform::desktop

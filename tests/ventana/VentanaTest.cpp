// SPDX-License-Identifier: MIT
// The window on a bare X server, with no window manager to ask: F11 and Alt+Return still
// take it to full screen and back, and it tells where it is to open there again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "platform/desktop/window.h"

namespace prueba {
namespace {

using platform::desktop::Action;
using platform::desktop::Window;
using platform::desktop::WindowEvent;
using platform::desktop::WindowPlace;

// The key pressed and let go through SDL's queue; true when the window read it as full
// screen's.
bool Press(Window& window, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    bool full = false;
    for (WindowEvent got; window.Poll(got);)
        full = full || (got.kind == WindowEvent::Kind::Action && got.hasAction && got.action == Action::Fullscreen);
    return full;
}

// The window's drawable size once the X server has done what it was asked: the events
// read until it is the size wanted, or a bounded number of times.
bool Reaches(Window& window, int width, int height, int& w, int& h) {
    for (int i = 0; i < 2000; ++i) {
        for (WindowEvent got; window.Poll(got);) {}
        window.DrawableSize(w, h);
        if (w == width && h == height) return true;
    }
    return false;
}

TEST(Ventana, FullScreenAndBackWithoutAWindowManagerAndItsPlaceKept) {
    engine::Log::Process().SetEcho(false);
    Window window;
    std::string why;
    // The test's X server is 1280x800; a place off its right edge comes back onto it.
    WindowPlace asked{640, 360, false, true, 1000, 100, 0};
    ASSERT_EQ(window.Open(asked, why), Window::Opened::Yes) << why;
    int w = 0, h = 0;
    ASSERT_TRUE(Reaches(window, 640, 360, w, h)) << w << "x" << h;
    WindowPlace at = window.Place();
    EXPECT_FALSE(at.fullscreen);
    EXPECT_EQ(at.x, 640);
    EXPECT_EQ(at.y, 100);

    for (const auto& [key, mod] : {std::pair<SDL_Keycode, Uint16>{SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT}}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        ASSERT_TRUE(Press(window, key, mod));
        window.ToggleFullscreen();
        EXPECT_TRUE(Reaches(window, 1280, 800, w, h)) << w << "x" << h;
        at = window.Place();
        EXPECT_TRUE(at.fullscreen);
        // In full screen the window keeps the size it goes back to.
        EXPECT_EQ(at.width, 640);
        EXPECT_EQ(at.height, 360);
        ASSERT_TRUE(Press(window, key, mod));
        window.ToggleFullscreen();
        EXPECT_TRUE(Reaches(window, 640, 360, w, h)) << w << "x" << h;
        EXPECT_FALSE(window.Place().fullscreen);
    }
}

}  // namespace
}  // namespace prueba

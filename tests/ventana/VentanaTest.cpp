// SPDX-License-Identifier: MIT
// The window on a bare X server, with no window manager to ask: F11 and Alt+Return still
// take it to full screen and back, and it tells where it is to open there again. And the
// community's table of gamepads, read from the settings folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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

TEST(Ventana, AGamepadSdlDoesNotKnowWorksOnceItsMappingIsInTheSettingsFolder) {
    engine::Log::Process().SetEcho(false);
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cinco-mandos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Window window;
    std::string why;
    ASSERT_EQ(window.Open({320, 180, false}, why), Window::Opened::Yes) << why;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;  // no layout of its own: SDL has no mapping for it
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Mando raro";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    EXPECT_FALSE(SDL_IsGameController(index));
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::ofstream(dir / "gamecontrollerdb.txt")
        << "# the community's table\n"
        << guid << ",Mando raro,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    engine::Log::Process().Take();
    window.LoadControls((dir / "controles.json").string(), (dir / "gamecontrollerdb.txt").string());
    EXPECT_TRUE(SDL_IsGameController(index));
    bool told = false;
    for (const auto& l : engine::Log::Process().Take())
        told = told || l.text.find("Gamepad mappings read from") != std::string::npos;
    EXPECT_TRUE(told);
    SDL_JoystickDetachVirtual(index);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace prueba

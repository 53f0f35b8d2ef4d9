// SPDX-License-Identifier: MIT
#pragma once
// The game's window on the desktop: a window with its OpenGL 3.3 context on the display,
// and what the system sends it turned into the game's own events. The keys and gamepad
// buttons become actions through the key table; mouse and finger places become the
// engine's pixels. Nothing of the windowing library shows through.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/services.h"
#include "platform/desktop/actions.h"
#include "platform/desktop/window_place.h"

namespace platform::desktop {

// How the window opens: its size and full screen, and where, when that is known.
using WindowSettings = WindowPlace;

// What a key or gamepad button means on a menu, whatever the key table says: the arrows,
// the d-pad and the left stick move the focus, Tab and Shift+Tab go through the buttons,
// Return, Space and the gamepad's south button press the focused one.
enum class MenuKey { None, Up, Down, Left, Right, Next, Previous, Accept };

// One thing the player or the system did.
struct WindowEvent {
    enum class Kind { Quit, FocusGained, FocusLost, Touch, Release, Action, AudioAdded, AudioRemoved };
    Kind kind = Kind::Quit;
    engine::Vec2 pixel{};      // Touch: where, in drawable pixels with y up (the hit-test's)
    std::int64_t finger = -1;  // Touch, Release: which finger; -1 for the mouse
    // Action: from a key, a gamepad button or the stick; `hasAction` false when the key
    // table gives it none and only its meaning on a menu counts.
    bool hasAction = true;
    Action action = Action::Left;
    MenuKey menu = MenuKey::None;
    std::uint32_t audioDevice = 0;  // AudioRemoved: which output device
};

// The window is also the player's key table: the Controles page lists it, and while it
// waits for a new key the next key or gamepad button goes to it and does nothing else.
class Window final : public engine::KeyTable {
public:
    enum class Opened { Yes, NoDisplay, Failed };

    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // NoDisplay when there is no real display to open it on (a virtual one is fine; a
    // fall-back that draws nowhere is not), Failed when the display cannot give it
    // OpenGL 3.3; `error` says why. The context is current once it is open. The window
    // opens within the displays there are (FitWindowPlace).
    Opened Open(const WindowSettings& settings, std::string& error);
    // The display alone, before the window: what Open does first, NoDisplay as it says.
    // Quick; the window and its context, where the driver loads, are the slow part.
    Opened Connect(std::string& error);
    // Where it is now, to open there next time: in full screen, the size and place it
    // goes back to.
    WindowPlace Place() const;

    // The key table kept in `path` (written with the defaults when missing), and the
    // gamepad mappings of SDL_GAMECONTROLLERCONFIG_FILE or of `mappings` when it exists.
    void LoadControls(const std::string& path, const std::string& mappings = {});
    // The next event since the last call; false once there are none left.
    bool Poll(WindowEvent& event);

    std::vector<Row> Rows() const override;
    void Listen(std::size_t row, bool pad) override;
    Listening listening() const override;
    Exchanged lastExchange() const override;
    void RestoreDefaults() override;
    std::uint64_t changes() const override;

    void DrawableSize(int& width, int& height) const;  // in pixels
    // Full screen on the window's display, or back. Without a window manager to ask, the
    // window itself goes borderless over the whole display, and back.
    void ToggleFullscreen();
    bool fullscreen() const;
    void SetSwapInterval(int interval);  // 0: off, 1: every refresh of the display
    void Swap();
    // The whole window in one colour, shown at once: a picture without any of the
    // painter's set-up, for while the rest of it is made ready.
    void ShowColour(const engine::Color& colour);
    int RefreshRate() const;  // of the display the window is on; 60 when it does not say

    static double Now();  // seconds, on a steady clock
    // Returns at `until` (a time from Now()), sleeping while it is far enough away.
    static void WaitUntil(double until);

private:
    void Bind(int key, int button);  // the awaited key or button (SDL's codes) to its action
    void Save();
    bool Managed() const;  // a window manager looks after the window
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::desktop

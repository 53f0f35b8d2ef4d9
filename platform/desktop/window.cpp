// SPDX-License-Identifier: MIT
#include "platform/desktop/window.h"

#include <SDL.h>
#include <sched.h>
#include <time.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "platform/desktop/controls.h"
#include "platform/desktop/gl.h"
#include "platform/desktop/input.h"
#include "platform/desktop/window_manager.h"

namespace platform::desktop {

namespace {

// A real display to open the window on; SDL would otherwise fall back to drawing nowhere.
bool DisplayAvailable(std::string& why) {
    // Reads only the environment, since SDL has not started yet. An empty variable counts as
    // unset. A driver named by SDL_VIDEODRIVER passes whatever it is; UsableVideoDriver judges it
    // once SDL is up.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!forced || !*forced) && (!x11 || !*x11) && (!wayland || !*wayland)) {
        why = "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    return true;
}

// SDL can start well and still have picked a driver that shows nothing, so the answer of SDL_Init
// is not enough. A null name, which SDL gives when no video driver is running, is refused too.
bool UsableVideoDriver(std::string& why) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
        why = "there is no display to open the window on (the video driver would be '" + name + "')";
        return false;
    }
    return true;
}

// Mesa's software rasteriser starts one drawing thread per core it may use. On a machine
// with few cores those threads share them with the game's own thread and the display's,
// and whenever one is made to wait the whole picture waits for its share of the tiles.
// With a few threads per core the tiles are cut finer and the others pick up the slack.
// A value already set by the player is kept.
void ChooseRasteriserThreads() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    int cores = 0;
    // Counts the cores this process may run on, which can be fewer than the machine has. On
    // failure the count stays 0 and the rasteriser keeps its own default.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) cores = CPU_COUNT(&cpus);
    if (cores <= 0) return;
    // Four cores give 12 threads; from ten cores up the count stays at 30.
    const int threads = std::min(cores * 3, 30);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// An action event: the key table's action, if it gives one, and the input's meaning on a
// menu; false when the input means neither.
bool Acted(WindowEvent& out, std::optional<Action> action, MenuKey menu) {
    if (!action && menu == MenuKey::None) return false;
    out.kind = WindowEvent::Kind::Action;
    out.hasAction = action.has_value();
    // Left only fills the field when the key table gives nothing, so a reader must look at
    // hasAction first.
    out.action = action.value_or(Action::Left);
    out.menu = menu;
    return true;
}

// These meanings are fixed and do not follow the key table, so a menu can still be worked after
// keys are rebound. One key may carry both a menu meaning and a table action.
MenuKey MenuOfKey(const SDL_Keysym& k) {
    switch (k.sym) {
    case SDLK_UP:
    case SDLK_KP_8: return MenuKey::Up;
    case SDLK_DOWN:
    case SDLK_KP_2: return MenuKey::Down;
    case SDLK_LEFT:
    case SDLK_KP_4: return MenuKey::Left;
    case SDLK_RIGHT:
    case SDLK_KP_6: return MenuKey::Right;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? MenuKey::Previous : MenuKey::Next;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return MenuKey::Accept;
    default: return MenuKey::None;
    }
}

// The gamepad's counterpart of MenuOfKey, fixed in the same way.
MenuKey MenuOfPad(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MenuKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MenuKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MenuKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MenuKey::Right;
    case SDL_CONTROLLER_BUTTON_A: return MenuKey::Accept;
    default: return MenuKey::None;
    }
}

// A stick past the middle counts once, as a push, until it comes back near the middle.
bool Pushed(float& held, float value) {
    // `held` is 0 when the stick is ready for a new push. For 0.7, 0.5, 0.8, 0.2, 0.7 only the
    // first and last values count: 0.5 keeps the hold and 0.2 releases it. A jump from 0.7
    // straight to -0.7 is no new push either, as the stick was never seen near the middle.
    const bool pushed = held == 0 && std::abs(value) > 0.6f;
    held = std::abs(value) > 0.6f ? value : (std::abs(value) < 0.3f ? 0 : held);
    return pushed;
}

}  // namespace

// What the window keeps between calls. `started`, `window` and `gl` are filled in that order, and
// each tells the destructor whether there is something to undo.
struct Window::State {
    bool started = false;  // SDL's video is up
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Controls controls;
    std::string controlsPath;
    // The row whose new key or button is awaited; while it is on, Poll sends presses to Bind
    // instead of reporting them.
    Listening listening;
    // The last swap made by Bind, emptied when a new wait begins or the defaults return.
    Exchanged exchanged;
    std::uint64_t changes = 0;  // of the key table, as the Controles page sees it
    // The stick positions that Pushed holds, one for each axis; 0 means ready for a push.
    float stickX = 0, stickY = 0;
    // Full screen by hand, without a window manager; and where the window goes back to
    // from full screen.
    bool fullByHand = false;
    WindowPlace windowed;
};

Window::Window() : state_(std::make_unique<State>()) {}

// Undone in the reverse order of creation, each step on its own condition, because Open can stop
// partway.
Window::~Window() {
    if (state_->gl) SDL_GL_DeleteContext(state_->gl);
    if (state_->window) SDL_DestroyWindow(state_->window);
    if (state_->started) SDL_Quit();
}

// May be called again: SDL is started once, and after a failed start `started` stays false, so the
// next call tries anew. The driver is checked on every call.
Window::Opened Window::Connect(std::string& error) {
    if (!state_->started) {
        if (!DisplayAvailable(error)) return Opened::NoDisplay;
        ChooseRasteriserThreads();  // before the first OpenGL context reads it
        // Keeps SDL from reporting a touch as a mouse click as well, or a click as a touch; one
        // tap would otherwise arrive twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Asks an X11 compositor to go on working while the window is up.
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_APP_NAME, "Cinco Carriles");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("there is no display to open the window on: ") + SDL_GetError();
            return Opened::NoDisplay;
        }
        state_->started = true;
    }
    return UsableVideoDriver(error) ? Opened::Yes : Opened::NoDisplay;
}

Window::Opened Window::Open(const WindowSettings& settings, std::string& error) {
    // SDL's video must be up before the displays can be listed or a window made.
    if (const Opened connected = Connect(error); connected != Opened::Yes) return connected;
    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    std::vector<DisplayArea> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    const WindowPlace place = FitWindowPlace(settings, displays);
    // Without a remembered position, the window is centred on the display that was chosen.
    const int x = place.placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    const int y = place.placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    state_->window = SDL_CreateWindow("Cinco Carriles", x, y, place.width, place.height, flags);
    if (!state_->window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return Opened::Failed;
    }
    // Gives the window a place to return to, and must be set before ToggleFullscreen, which reads
    // it through Place.
    state_->windowed = place;
    // A new window is not yet full screen, so the toggle can only take it there.
    if (place.fullscreen) ToggleFullscreen();
    SDL_SetWindowMinimumSize(state_->window, 320, 180);
    state_->gl = SDL_GL_CreateContext(state_->window);
    if (!state_->gl) {
        error = std::string("OpenGL 3.3 is not available here: ") + SDL_GetError();
        return Opened::Failed;
    }
    // The version is major times ten plus minor, so 33 means 3.3. It needs a current context,
    // which SDL_GL_CreateContext has just made.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
        return Opened::Failed;
    }
    // glGetString may return null, hence the fallback name in the log.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Log::Process().Info(std::string("Drawing with ") + (renderer ? renderer : "an unnamed renderer") + " on " +
                                SDL_GetCurrentVideoDriver());
    return Opened::Yes;
}

void Window::LoadControls(const std::string& path, const std::string& mappings) {
    state_->controls = Controls::Load(path);
    // Kept so that Save writes later changes back to the same file.
    state_->controlsPath = path;
    ++state_->changes;
    // The community's table of gamepads, where the player keeps one: the variable SDL
    // reads, or the file beside the key table.
    std::string file;
    // A variable that is set and not empty wins over `mappings`. The error code in the other
    // branch keeps a failed look at the file from throwing; it then counts as absent.
    if (const char* named = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); named && *named)
        file = named;
    else if (std::error_code ec; !mappings.empty() && std::filesystem::exists(mappings, ec))
        file = mappings;
    if (file.empty()) return;
    // SDL returns how many mappings it added, or -1 when it cannot read the file.
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        engine::Log::Process().Warning("The gamepad mappings in " + file + " cannot be read: " + SDL_GetError());
    else
        engine::Log::Process().Info("Gamepad mappings read from " + file + ": " + std::to_string(added));
}

// Hands out one event per call and returns true; call it until it returns false, which means the
// queue is empty. Events without a meaning here are dropped inside the loop, so they never end it
// early.
bool Window::Poll(WindowEvent& out) {
    State& s = *state_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Cleared for each event, so that no finger, action or device of an earlier one is left in
        // it.
        out = WindowEvent{};
        switch (e.type) {
        case SDL_QUIT: out.kind = WindowEvent::Kind::Quit; return true;
        case SDL_WINDOWEVENT:
            // The `break` in the last branch leaves the switch and not the loop: other window
            // events are dropped and the next one is read.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                out.kind = WindowEvent::Kind::FocusGained;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                out.kind = WindowEvent::Kind::FocusLost;
            else
                break;
            return true;
        case SDL_MOUSEBUTTONDOWN: {
            // Touches are reported by the finger events below, so a mouse event made from one is
            // passed over.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            int ww = 0, wh = 0, dw = 0, dh = 0;
            // The mouse is reported in window units and the picture is measured in pixels; the two
            // differ on high-density displays, so both sizes go into the conversion.
            SDL_GetWindowSize(s.window, &ww, &wh);
            SDL_GL_GetDrawableSize(s.window, &dw, &dh);
            out.kind = WindowEvent::Kind::Touch;
            // The half aims at the middle of the unit clicked instead of its corner.
            out.pixel = WindowToScreen(static_cast<float>(e.button.x) + 0.5f, static_cast<float>(e.button.y) + 0.5f, ww,
                                       wh, dw, dh);
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            out.kind = WindowEvent::Kind::Release;
            return true;
        case SDL_FINGERDOWN: {
            int dw = 0, dh = 0;
            // SDL gives finger positions as fractions of the window, so only the size in pixels is
            // needed.
            SDL_GL_GetDrawableSize(s.window, &dw, &dh);
            out.kind = WindowEvent::Kind::Touch;
            out.pixel = FingerToScreen(e.tfinger.x, e.tfinger.y, dw, dh);
            // The release carries the same id, which lets the receiver pair the two.
            out.finger = e.tfinger.fingerId;
            return true;
        }
        case SDL_FINGERUP:
            out.kind = WindowEvent::Kind::Release;
            out.finger = e.tfinger.fingerId;
            return true;
        case SDL_KEYDOWN: {
            // A key held down counts once; the system's repeats are dropped.
            if (e.key.repeat) break;
            const SDL_Keycode key = e.key.keysym.sym;
            // While a new binding is awaited, no key press reaches the game or the menu, whether
            // or not it is accepted.
            if (s.listening.on) {
                // Escape gives up; a key while a gamepad button is awaited does nothing.
                if (key == SDLK_ESCAPE) {
                    s.listening.on = false;
                    // Tells a reader that compares changes() that the wait is over.
                    ++s.changes;
                } else if (!s.listening.pad)
                    Bind(static_cast<int>(key), SDL_CONTROLLER_BUTTON_INVALID);
                break;
            }
            std::optional<Action> a;
            MenuKey menu = MenuKey::None;
            // Alt with Enter means full screen whatever the key table says. `menu` stays None
            // here, so the same press does not also accept the focused button.
            if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                a = Action::Fullscreen;
            } else {
                a = s.controls.ForKey(key);
                menu = MenuOfKey(e.key.keysym);
            }
            // The event carries both meanings when a key has both, and the receiver picks the one
            // that suits the moment.
            if (Acted(out, a, menu)) return true;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL reports gamepads present at the start in this way too, and sends no button
            // events for one that is not opened. Here `which` is a device index; on removal it is
            // an instance id, hence the different lookup there.
            if (SDL_GameControllerOpen(e.cdevice.which)) {
                const char* name = SDL_GameControllerNameForIndex(e.cdevice.which);
                engine::Log::Process().Info(std::string("Gamepad connected: ") + (name ? name : "(no name)"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            if (s.listening.on) {
                // A gamepad button pressed while a key is awaited is swallowed and the wait goes
                // on.
                if (s.listening.pad) Bind(SDLK_UNKNOWN, e.cbutton.button);
                break;
            }
            const auto a = s.controls.ForPad(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (Acted(out, a, MenuOfPad(e.cbutton.button))) return true;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The left stick steers like the d-pad, one lane per push past the middle, and
            // moves the focus on a menu.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // SDL sends many motion events during one push; only the first past the threshold
                // goes on.
                if (!Pushed(s.stickX, v)) break;
                return Acted(out, v < 0 ? Action::Left : Action::Right, v < 0 ? MenuKey::Left : MenuKey::Right);
            }
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                if (!Pushed(s.stickY, v)) break;
                return Acted(out, std::nullopt, v < 0 ? MenuKey::Up : MenuKey::Down);  // y grows downwards
            }
            break;
        }
        case SDL_AUDIODEVICEADDED:
            // Microphones and other capture devices do not matter to the sound output.
            if (e.adevice.iscapture) break;
            out.kind = WindowEvent::Kind::AudioAdded;
            return true;
        case SDL_AUDIODEVICEREMOVED:
            if (e.adevice.iscapture) break;
            out.kind = WindowEvent::Kind::AudioRemoved;
            out.audioDevice = e.adevice.which;
            return true;
        default: break;
        }
    }
    return false;
}

// The place of a row is its identity: Listen takes that index and Bind turns it into an Action, so
// Actions() has to list them in the order of the enum's values.
std::vector<engine::KeyTable::Row> Window::Rows() const {
    std::vector<Row> rows;
    for (const ActionInfo& info : Actions()) {
        Row r;
        r.action = info.label;
        // Several keys for one action are joined with ", ", and an action without keys leaves the
        // text empty.
        for (SDL_Keycode k : state_->controls.Keys(info.action)) r.keys += (r.keys.empty() ? "" : ", ") + KeyLabel(k);
        for (SDL_GameControllerButton b : state_->controls.Pad(info.action))
            r.pad += (r.pad.empty() ? "" : ", ") + PadLabel(b);
        rows.push_back(std::move(r));
    }
    return rows;
}

void Window::Listen(std::size_t row, bool pad) {
    // Keeps the row within the table, which the cast to Action in Bind relies on.
    if (row >= kActionCount) return;
    state_->listening = {true, row, pad};
    // The swap reported for an earlier binding must not be taken for the result of this one.
    state_->exchanged = {};
    ++state_->changes;
}

// Grows when the table, the wait or the last swap changes, so a page can compare numbers instead
// of rebuilding its rows every frame.
std::uint64_t Window::changes() const {
    return state_->changes;
}

engine::KeyTable::Listening Window::listening() const {
    return state_->listening;
}

engine::KeyTable::Exchanged Window::lastExchange() const {
    return state_->exchanged;
}

// Replaces keys and gamepad buttons together, ends any wait and writes the table at once, so the
// earlier bindings are gone from the file as well.
void Window::RestoreDefaults() {
    state_->controls = Controls();
    state_->listening = {};
    state_->exchanged = {};
    ++state_->changes;
    Save();
    engine::Log::Process().Info("The key table is back to its defaults");
}

// Poll calls this only while a wait is on. One of the two arguments is a real input and the other
// an invalid filler; `listening.pad` says which to read.
void Window::Bind(int key, int button) {
    State& s = *state_;
    const auto action = static_cast<Action>(s.listening.row);
    // Ends the wait before the change is made; `row` and `pad` keep their values and are still
    // read below.
    s.listening.on = false;
    ++s.changes;
    // Stays empty when the input was taken from no other action.
    std::optional<Action> from;
    std::string name, given;
    if (s.listening.pad) {
        SDL_GameControllerButton back = SDL_CONTROLLER_BUTTON_INVALID;
        const auto pressed = static_cast<SDL_GameControllerButton>(button);
        // `back` starts as invalid, so `given` is filled only when the call hands a button over in
        // exchange. The branch for keys works the same way.
        from = s.controls.AssignPad(action, pressed, &back);
        name = PadLabel(pressed);
        if (back != SDL_CONTROLLER_BUTTON_INVALID) given = PadLabel(back);
    } else {
        SDL_Keycode back = SDLK_UNKNOWN;
        from = s.controls.Assign(action, static_cast<SDL_Keycode>(key), &back);
        name = KeyLabel(key);
        if (back != SDLK_UNKNOWN) given = KeyLabel(back);
    }
    // With nothing taken, `exchanged` stays as Listen left it, empty.
    if (from) s.exchanged = {true, name, given, static_cast<std::size_t>(*from), s.listening.row};
    engine::Log::Process().Info(std::string("The key table gives ") + name + " to " + InfoOf(action).name +
                                (from ? std::string(", taken from ") + InfoOf(*from).name : ""));
    Save();
}

void Window::Save() {
    // Without a path there is nothing to write to. A failed write only leaves a warning, and the
    // new bindings stay in force for this run.
    if (!state_->controlsPath.empty() && !state_->controls.Save(state_->controlsPath))
        engine::Log::Process().Warning("The key table cannot be written to " + state_->controlsPath);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(state_->window, &width, &height);
}

bool Window::Managed() const {
    return WindowManaged(state_->window);
}

bool Window::fullscreen() const {
    // Full screen by hand leaves no mark in SDL's flags, so it needs its own. SDL's desktop flag
    // includes the bit of plain full screen, so either mode gives true.
    return state_->fullByHand || (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlace Window::Place() const {
    // In full screen the remembered size and position are returned, so that storing this place
    // never records the display's size as the window's.
    WindowPlace p = state_->windowed;
    p.fullscreen = fullscreen();
    if (!p.fullscreen) {
        SDL_GetWindowSize(state_->window, &p.width, &p.height);
        SDL_GetWindowPosition(state_->window, &p.x, &p.y);
        // Wayland never tells a window where it is.
        p.placed = std::string_view(SDL_GetCurrentVideoDriver()) != "wayland";
    }
    // SDL returns a negative index on failure, which becomes the first display.
    p.display = std::max(SDL_GetWindowDisplayIndex(state_->window), 0);
    return p;
}

void Window::ToggleFullscreen() {
    SDL_Window* w = state_->window;
    const bool full = fullscreen();
    // Remembered before anything moves; afterwards the size read would be that of the display.
    if (!full) {
        const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
        state_->windowed = Place();
        state_->windowed.display = display;
    }
    // A window that went full screen by hand must come back by hand, even if a window manager has
    // appeared since.
    if (Managed() && !state_->fullByHand) {
        SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Nobody to ask: the window covers its display itself, and goes back the same way.
    const WindowPlace& back = state_->windowed;
    if (!full) {
        SDL_Rect r{};
        // Leaves the window and `fullByHand` as they were, so the next toggle tries full screen
        // again.
        if (SDL_GetDisplayBounds(back.display, &r) != 0) return;
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, r.x, r.y);
        SDL_SetWindowSize(w, r.w, r.h);
        SDL_RaiseWindow(w);
    } else {
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowSize(w, back.width, back.height);
        // Without a known position the window goes back to the middle of its display.
        if (back.placed)
            SDL_SetWindowPosition(w, back.x, back.y);
        else
            SDL_SetWindowPosition(w, static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(back.display)),
                                  static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(back.display)));
    }
    // Set only after the change by hand; the managed path returns earlier and relies on SDL's
    // flags.
    state_->fullByHand = !full;
    engine::Log::Process().Info(full ? "The window is back from full screen"
                                     : "Full screen by the window itself: there is no window manager");
}

void Window::SetSwapInterval(int interval) {
    // 0 swaps at once and 1 waits for the display's refresh.
    SDL_GL_SetSwapInterval(interval);
}

void Window::Swap() {
    SDL_GL_SwapWindow(state_->window);
}

void Window::ShowColour(const engine::Color& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // Puts the clear colour back to zero, so that a later clear which sets none is not tinted by
    // this one.
    glClearColor(0, 0, 0, 0);
    Swap();
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(state_->window);
    // SDL gives a rate of 0 when it does not know it, so that case falls to 60 along with the
    // failures.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// Seconds on a clock that changes of the system time do not move. Its zero has no meaning of its
// own, so only differences, and times passed to WaitUntil, make sense.
double Window::Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {

// Sleeps until `until` on the same clock as Now(); a signal only shortens the sleep.
void SleepUntil(double until) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(until);
    // The fraction becomes nanoseconds: 12.25 is 12 seconds and 250000000.
    t.tv_nsec = static_cast<long>((until - static_cast<double>(t.tv_sec)) * 1e9);
    // Rounding could bring the fraction up to a full second, which clock_nanosleep refuses, and
    // the sleep would then end at once.
    if (t.tv_nsec >= 1000000000L) {
        ++t.tv_sec;
        t.tv_nsec -= 1000000000L;
    }
    // A sleep broken by a signal is taken up again. The time is absolute, so restarting adds no
    // delay.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {}
}

}  // namespace

void Window::WaitUntil(double until) {
    // Asleep to within a millisecond of the time, then asleep once more to the time itself
    // on the kernel's fine timer (its slack is some 50 microseconds): the cores stay free
    // for the rasteriser instead of being spun on.
    const double now = Now();
    // A time already past returns at once, so a late frame is not held back further.
    if (until <= now) return;
    // With 10 milliseconds to go it wakes at 9 and then sleeps the last one; with 1.2 to go the
    // first sleep is left out.
    if (until - now > 0.0015) SleepUntil(until - 0.001);
    SleepUntil(until);
}

}  // namespace platform::desktop

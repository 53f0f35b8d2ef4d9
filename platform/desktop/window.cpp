// SPDX-License-Identifier: MIT
#include "platform/desktop/window.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/log.h"
#include "platform/desktop/controls.h"
#include "platform/desktop/gl.h"
#include "platform/desktop/input.h"

namespace platform::desktop {

namespace {

// A real display to open the window on; SDL would otherwise fall back to drawing nowhere.
bool DisplayAvailable(std::string& why) {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!forced || !*forced) && (!x11 || !*x11) && (!wayland || !*wayland)) {
        why = "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    return true;
}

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
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) cores = CPU_COUNT(&cpus);
    if (cores <= 0) return;
    const int threads = std::min(cores * 3, 30);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

struct Window::State {
    bool started = false;  // SDL's video is up
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Controls controls;
    float stickX = 0;
};

Window::Window() : state_(std::make_unique<State>()) {}

Window::~Window() {
    if (state_->gl) SDL_GL_DeleteContext(state_->gl);
    if (state_->window) SDL_DestroyWindow(state_->window);
    if (state_->started) SDL_Quit();
}

Window::Opened Window::Open(const WindowSettings& settings, std::string& error) {
    if (!DisplayAvailable(error)) return Opened::NoDisplay;
    ChooseRasteriserThreads();  // before the first OpenGL context reads it
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Cinco Carriles");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("there is no display to open the window on: ") + SDL_GetError();
        return Opened::NoDisplay;
    }
    state_->started = true;
    if (!UsableVideoDriver(error)) return Opened::NoDisplay;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state_->window = SDL_CreateWindow("Cinco Carriles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                      settings.height, flags);
    if (!state_->window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return Opened::Failed;
    }
    SDL_SetWindowMinimumSize(state_->window, 320, 180);
    state_->gl = SDL_GL_CreateContext(state_->window);
    if (!state_->gl) {
        error = std::string("OpenGL 3.3 is not available here: ") + SDL_GetError();
        return Opened::Failed;
    }
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
        return Opened::Failed;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Log::Process().Info(std::string("Drawing with ") + (renderer ? renderer : "an unnamed renderer") + " on " +
                                SDL_GetCurrentVideoDriver());
    return Opened::Yes;
}

void Window::LoadControls(const std::string& path) {
    state_->controls = Controls::Load(path);
}

bool Window::Poll(WindowEvent& out) {
    State& s = *state_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = WindowEvent{};
        switch (e.type) {
        case SDL_QUIT: out.kind = WindowEvent::Kind::Quit; return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                out.kind = WindowEvent::Kind::FocusGained;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                out.kind = WindowEvent::Kind::FocusLost;
            else
                break;
            return true;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(s.window, &ww, &wh);
            SDL_GL_GetDrawableSize(s.window, &dw, &dh);
            out.kind = WindowEvent::Kind::Touch;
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
            SDL_GL_GetDrawableSize(s.window, &dw, &dh);
            out.kind = WindowEvent::Kind::Touch;
            out.pixel = FingerToScreen(e.tfinger.x, e.tfinger.y, dw, dh);
            out.finger = e.tfinger.fingerId;
            return true;
        }
        case SDL_FINGERUP:
            out.kind = WindowEvent::Kind::Release;
            out.finger = e.tfinger.fingerId;
            return true;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const SDL_Keycode key = e.key.keysym.sym;
            std::optional<Action> a;
            if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))
                a = Action::Fullscreen;
            else
                a = s.controls.ForKey(key);
            if (!a) break;
            out.kind = WindowEvent::Kind::Action;
            out.action = *a;
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameControllerOpen(e.cdevice.which)) {
                const char* name = SDL_GameControllerNameForIndex(e.cdevice.which);
                engine::Log::Process().Info(std::string("Gamepad connected: ") + (name ? name : "(no name)"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto a = s.controls.ForPad(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
                out.kind = WindowEvent::Kind::Action;
                out.action = *a;
                return true;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The left stick steers like the d-pad: one lane per push past the middle.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
            const float x = static_cast<float>(e.caxis.value) / 32767.0f;
            const bool pushed = s.stickX == 0 && std::abs(x) > 0.6f;
            s.stickX = std::abs(x) > 0.6f ? x : (std::abs(x) < 0.3f ? 0 : s.stickX);
            if (!pushed) break;
            out.kind = WindowEvent::Kind::Action;
            out.action = x < 0 ? Action::Left : Action::Right;
            return true;
        }
        default: break;
        }
    }
    return false;
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(state_->window, &width, &height);
}

void Window::ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(state_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::SetSwapInterval(int interval) {
    SDL_GL_SetSwapInterval(interval);
}

void Window::Swap() {
    SDL_GL_SwapWindow(state_->window);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(state_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

double Window::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::WaitUntil(double until) {
    for (double now = Now(); now < until; now = Now()) {
        const double left = until - now;
        if (left > 0.002)
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        else
            std::this_thread::yield();
    }
}

}  // namespace platform::desktop

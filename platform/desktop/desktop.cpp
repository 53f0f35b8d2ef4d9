/*
 * Opens an SDL window with an OpenGL 3.3 context, starts the game engine and runs the loop that
 * feeds it input and shows its picture. App::Run does the setup in a fixed order: display checks,
 * SDL, data folder and key table, window, picture, sound, engine, then an optional script. Each
 * pass of the loop handles events, advances the engine by the time since the last pass, draws,
 * swaps and, outside screenshot mode, waits out the frame. Keys, buttons and stick end in Act,
 * while mouse and fingers end in Touch. In screenshot mode input other than quitting is ignored.
 */
#include "platform/desktop/desktop.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/data_folder.h"
#include "platform/desktop/controls.h"
#include "platform/desktop/gl.h"
#include "platform/desktop/input.h"
#include "platform/desktop/picture.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/link_opener.h"

namespace platform::desktop {

namespace {

constexpr const char* kNoDisplayHint =
    "cinco-carriles: run it headless with --headless, or on a virtual display, for example:\n"
    "  xvfb-run -a cinco-carriles ...\n";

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

// Needs SDL's video to be started, as it asks which driver was really chosen. The names refused
// here are drivers that show no window on a desktop.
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
    // The affinity mask counts the cores this process may run on, which can be fewer than the
    // machine has. If it cannot be read, cores stays 0 and the variable is left alone.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) cores = CPU_COUNT(&cpus);
    if (cores <= 0) return;
    // 4 cores give 12 threads; from 10 cores up the limit of 30 holds.
    const int threads = std::min(cores * 3, 30);
    // The last argument, 0, tells setenv not to replace a value that is already there.
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// Seconds from SDL's steady counter. Only differences between two calls mean anything, and changes
// to the system clock do not disturb them.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Local time as year, month, day, a dash, then hours, minutes and seconds: text that sorts by time
// and has no character awkward in a file name.
std::string Stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

class App {
public:
    explicit App(const app::Options& o) : o_(o), shooting_(!o.screenshot.empty()) {}
    ~App();
    int Run();

private:
    bool OpenWindow();
    void HandleEvents();
    void Act(Action action);
    void ToggleFullscreen();
    void Touch(engine::Vec2 pixel, SDL_FingerID finger);
    void DrawFrame(float seconds);
    void Wait(double frameStart);

    // Held by reference, so the options must outlive the App; Run below keeps both within one
    // call.
    const app::Options& o_;
    const bool shooting_;  // a reproducible picture for --screenshot
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<Picture> picture_;
    std::unique_ptr<SdlAudio> audio_ = std::make_unique<SdlAudio>();
    SystemLinkOpener links_;
    std::unique_ptr<engine::Engine> engine_;
    Controls controls_;
    std::string folder_;
    bool running_ = true;
    // Set by Act and served by DrawFrame, because the picture can only be read back once a frame
    // has been drawn.
    bool wantShot_ = false;
    // The drawable size in pixels, which on a dense display can be larger than the window size
    // that mouse positions are given in.
    int drawW_ = 0, drawH_ = 0;
    engine::Ref<engine::Button> held_;
    // The finger that holds held_, or -1 for the mouse and when no finger holds it.
    SDL_FingerID heldFinger_ = -1;
    // Zero while the left stick is ready for a new push; otherwise the position of the push
    // already acted on.
    float stickX_ = 0;
    std::ofstream frameTimes_;
};

// The order matters. The engine goes first because it was given a plain pointer to the audio, and
// the picture goes before the OpenGL context it draws with. The checks on gl_ and window_ let this
// run after a start that failed halfway.
App::~App() {
    engine_.reset();
    audio_.reset();
    picture_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool App::OpenWindow() {
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Cinco Carriles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o_.windowWidth,
                               o_.windowHeight, flags);
    if (!window_) {
        std::cerr << "cinco-carriles: the window could not be opened: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        std::cerr << "cinco-carriles: OpenGL 3.3 is not available here: " << SDL_GetError() << "\n";
        return false;
    }
    // The version comes as ten times the major number plus the minor, so 3.3 is 33. The call needs
    // a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        std::cerr << "cinco-carriles: OpenGL 3.3 is needed; this display offers " << epoxy_gl_version() / 10 << "."
                  << epoxy_gl_version() % 10 << "\n";
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Log::Info(std::string("Drawing with ") + (renderer ? renderer : "an unnamed renderer") + " on " +
                      SDL_GetCurrentVideoDriver());
    return true;
}

void App::ToggleFullscreen() {
    // The window's own flags are asked each time, so no separate record of the state can fall out
    // of step with it.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Full screen and screenshots are the window's business and stop here. Any other action is carried
// out by pressing a button of the game's interface, the one PressFirst picks from the action's
// operations, and the outcome is logged.
void App::Act(Action action) {
    if (action == Action::Fullscreen) return ToggleFullscreen();
    if (action == Action::Screenshot) {
        wantShot_ = true;
        return;
    }
    const ActionInfo& info = InfoOf(action);
    const engine::PressResult r = PressFirst(engine_->ui(), info.operations);
    engine::Log::Info(std::string("The key for ") + info.name + ": " + engine::PressResultName(r));
}

void App::Touch(engine::Vec2 pixel, SDL_FingerID finger) {
    // The hit test comes before the touch is passed on, so held_ is the button that was under the
    // pointer before the interface reacted. It is empty when no button was hit, and DrawFrame
    // hands it to the picture.
    const engine::Hit hit = engine_->ui().HitTest(pixel);
    held_ = hit.button;
    heldFinger_ = finger;
    engine_->ui().Touch(pixel);
}

void App::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            running_ = false;
            continue;
        }
        // A screenshot shows the game as its script left it: no hand of ours touches it.
        if (shooting_) continue;
        // Mouse events are in window units, so the window's size is needed to turn them into
        // pixels of the drawable; fingers come as fractions of the window and do not need it.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_->NotifyFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_->NotifyFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes out of touches are passed over, since the finger
                // event already does the work. The added 0.5 aims at the middle of the pixel.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Touch(WindowToScreen(static_cast<float>(e.button.x) + 0.5f, static_cast<float>(e.button.y) + 0.5f,
                                         ww, wh, drawW_, drawH_),
                          -1);
                break;
            case SDL_MOUSEBUTTONUP:
                // Letting go of the mouse does not release a button that a finger holds.
                if (e.button.button == SDL_BUTTON_LEFT && heldFinger_ == -1) held_.reset();
                break;
            case SDL_FINGERDOWN:
                Touch(FingerToScreen(e.tfinger.x, e.tfinger.y, drawW_, drawH_), e.tfinger.fingerId);
                break;
            case SDL_FINGERUP:
                // Only the finger that pressed last releases the button; lifting another one
                // changes nothing.
                if (e.tfinger.fingerId == heldFinger_) {
                    held_.reset();
                    heldFinger_ = -1;
                }
                break;
            case SDL_KEYDOWN: {
                // Holding a key down acts once, not at the keyboard's repeat rate.
                if (e.key.repeat) break;
                const SDL_Keycode key = e.key.keysym.sym;
                // Alt with Enter is tested before the key table, so it switches full screen even
                // if Enter is bound to another action.
                if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                    ToggleFullscreen();
                    break;
                }
                if (auto a = controls_.ForKey(key)) Act(*a);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // SDL sends button and axis events only for opened gamepads. In this event which
                // is a device index, while in the removal event it is an instance id, hence the
                // different lookups. The handle is not stored, since SDL can find it again by that
                // id.
                if (SDL_GameControllerOpen(e.cdevice.which)) {
                    const char* name = SDL_GameControllerNameForIndex(e.cdevice.which);
                    engine::Log::Info(std::string("Gamepad connected: ") + (name ? name : "(no name)"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (auto a = controls_.ForPad(static_cast<SDL_GameControllerButton>(e.cbutton.button))) Act(*a);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // The left stick steers like the d-pad: one lane per push past the middle.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    const float x = static_cast<float>(e.caxis.value) / 32767.0f;
                    if (stickX_ == 0 && x < -0.6f) Act(Action::Left);
                    if (stickX_ == 0 && x > 0.6f) Act(Action::Right);
                    // Two limits keep a trembling stick from steering twice. From 0, a reading of
                    // 0.7 acts and is stored; 0.5 keeps it and a return to 0.65 does nothing; 0.2
                    // is below 0.3 and sets 0, so the next 0.7 acts again.
                    stickX_ = std::abs(x) > 0.6f ? x : (std::abs(x) < 0.3f ? 0 : stickX_);
                }
                break;
            default:
                break;
        }
    }
}

void App::DrawFrame(float seconds) {
    // A screenshot asked for while there is nothing to draw stays pending until a frame is drawn.
    if (drawW_ <= 0 || drawH_ <= 0) return;  // minimised: nothing to see
    picture_->Draw(*engine_, drawW_, drawH_, held_.get(), seconds);
    // The shot is taken after drawing and before Run swaps the buffers, while the finished frame
    // is still there to read.
    if (wantShot_) {
        wantShot_ = false;
        const std::string path = folder_ + "/captura-" + Stamp() + ".png";
        std::string error;
        if (SaveScreenshot(path, drawW_, drawH_, error)) engine::Log::Info("Screenshot saved to " + path);
        else engine::Log::Warning(error);
    }
}

void App::Wait(double frameStart) {
    // The game's frame rate, held here since a virtual display may ignore the swap
    // interval; with none set, the display's own rate.
    const engine::TimeSettings& t = engine_->timeSettings();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int refresh = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
    // A target rate of 30 gives about 33 ms. Without one, a vSyncCount of 2 on a 60 Hz display
    // also gives about 33 ms; a count of 0 or 1 gives a single refresh. An unknown refresh rate
    // counts as 60.
    double budget = 1.0 / refresh;
    if (t.targetFrameRate > 0) budget = 1.0 / t.targetFrameRate;
    else if (t.vSyncCount > 1) budget = t.vSyncCount / static_cast<double>(refresh);
    const double until = frameStart + budget;
    for (double now = Now(); now < until; now = Now()) {
        const double left = until - now;
        // SDL_Delay may oversleep, so it stops about 1 ms short and the rest is spent yielding.
        // With 10.5 ms left it sleeps 9 ms, and the last 1.5 ms pass in the other branch.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        else std::this_thread::yield();
    }
}

int App::Run() {
    std::string why;
    if (!DisplayAvailable(why)) {
        std::cerr << "cinco-carriles: " << why << "\n" << kNoDisplayHint;
        return 2;
    }
    ChooseRasteriserThreads();  // before the first OpenGL context reads it
    // Without these two hints SDL would also report a touch as a mouse click, or a click as a
    // touch, and one press could count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Cinco Carriles");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "cinco-carriles: there is no display to open the window on: " << SDL_GetError() << "\n"
                  << kNoDisplayHint;
        return 2;
    }
    if (!UsableVideoDriver(why)) {
        std::cerr << "cinco-carriles: " << why << "\n" << kNoDisplayHint;
        return 2;
    }

    folder_ = o_.dataDir.empty() ? DefaultDataFolder() : o_.dataDir;
    if (!folder_.empty() && !EnsureFolder(folder_, why)) {
        std::cerr << "cinco-carriles: " << why << "\n";
        return 1;
    }
    // With no data folder the key table keeps the defaults from its constructor.
    if (!folder_.empty()) controls_ = Controls::Load(folder_ + "/controles.json");

    if (!OpenWindow()) return 1;
    picture_ = std::make_unique<Picture>();
    if (!picture_->Init(why)) {
        std::cerr << "cinco-carriles: the picture cannot be drawn: " << why << "\n";
        return 1;
    }
    if (std::getenv("CINCO_HIDE_TEXT")) picture_->widgets().SetHideText(true);
    if (const char* file = std::getenv("CINCO_FRAME_TIMES"); file && *file) frameTimes_.open(file);

    // Sound is left out of screenshots: they are pictures.
    if (!shooting_) audio_->Open();

    app::GameSetup setup;
    setup.assetsDir = o_.assetsDir;
    setup.dataFolder = folder_;
    setup.seed = o_.seed ? *o_.seed
                         : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    setup.fixedStep = shooting_;
    // The engine gets the audio object in screenshot mode too, though it was not opened then. Both
    // pointers stay owned by this App and must last as long as the engine.
    setup.audio = audio_.get();
    setup.links = &links_;
    engine_ = app::StartGame(setup, why);
    if (!engine_) {
        std::cerr << "cinco-carriles: " << why << "\n";
        return 1;
    }
    // Only the first character counts, and anything outside 0 to 2 leaves the level as the game
    // set it.
    if (const char* q = std::getenv("CINCO_QUALITY"); q && *q >= '0' && *q <= '2') engine_->SetQualityLevel(*q - '0');
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // The interface gets its size before the script runs, as the script comes before the first
    // pass of the loop.
    engine_->ui().SetScreen({static_cast<float>(drawW_), static_cast<float>(drawH_)});

    // The script runs to its end before the loop draws anything, so the first frame already shows
    // what it did.
    if (!o_.script.empty()) {
        app::Driver driver(*engine_, std::cout);
        if (o_.script == "-") {
            driver.Run(std::cin);
        } else {
            std::ifstream in(o_.script);
            if (!in) {
                std::cerr << "cinco-carriles: cannot read the script '" << o_.script << "'\n";
                return 2;
            }
            driver.Run(in);
        }
    }

    // A screenshot needs at least the one frame it shows.
    const int frames = o_.frames ? std::max(*o_.frames, shooting_ ? 1 : 0) : (shooting_ ? 1 : -1);
    // Neither 0 nor 1, so the first pass is sure to set the swap interval; later passes set it
    // only when the game changes its mind.
    int vsync = -2;
    double last = Now();
    // With -1 the count never matches and the loop runs until the player quits. A frame count of 0
    // draws nothing, unless a screenshot raises it to 1.
    for (int frame = 0; running_ && frame != frames; ++frame) {
        const double start = Now();
        // Measured from start to start, so it includes the wait of the pass before; on the first
        // pass it is close to zero.
        const float seconds = static_cast<float>(start - last);
        last = start;
        HandleEvents();
        if (!running_) break;
        const int wantSync = engine_->timeSettings().vSyncCount > 0 ? 1 : 0;
        if (wantSync != vsync) {
            vsync = wantSync;
            SDL_GL_SetSwapInterval(vsync);
        }
        // Read again after the events, since the window may have been resized or moved to a
        // display of another density.
        SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
        engine_->ui().SetScreen({static_cast<float>(drawW_), static_cast<float>(drawH_)});
        engine_->Frame(seconds);
        DrawFrame(seconds);
        // Only the last frame is saved, and before the swap, because the back buffer's content is
        // undefined afterwards.
        if (shooting_ && frame + 1 == frames) {
            if (!SaveScreenshot(o_.screenshot, drawW_, drawH_, why)) {
                std::cerr << "cinco-carriles: " << why << "\n";
                return 1;
            }
            engine::Log::Info("The picture was saved to " + o_.screenshot);
        }
        SDL_GL_SwapWindow(window_);
        // Taken before Wait, so it covers the work and the swap but not the time spent holding the
        // frame rate.
        if (frameTimes_) frameTimes_ << (Now() - start) * 1000.0 << "\n";
        if (!shooting_) Wait(start);
    }
    engine::Log::Info("The last picture showed " + std::to_string(picture_->widgets().glyphs()) + " glyphs and " +
                      std::to_string(picture_->scene().drawnLastFrame()) + " objects");
    return 0;
}

}  // namespace

// The App lives on the stack, so its destructor closes everything whichever exit code Run returns.
int Run(const app::Options& options) {
    App app(options);
    return app.Run();
}

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
#include "app/desktop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Ajustes.h"
#include "Scripts/Canvas/FadeIntroScript.h"
#include "Scripts/GameManager.h"
#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/outside.h"
#include "app/runner/replay.h"
#include "engine/engine.h"
#include "engine/json_writer.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/data_folder.h"
#include "platform/file_storage.h"
#include "platform/http_curl.h"
#include "platform/reachability.h"
#include "platform/run_log.h"
#include "platform/desktop/input.h"
#include "platform/desktop/pacing.h"
#include "platform/desktop/picture.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/shapes.h"
#include "platform/desktop/window.h"
#include "platform/house_ads.h"
#include "platform/link_opener.h"

namespace app {

namespace {

using platform::desktop::Action;
using platform::desktop::Window;
using platform::desktop::WindowEvent;

constexpr const char* kNoDisplayHint =
    "cinco-carriles: run it headless with --headless, or on a virtual display, for example:\n"
    "  xvfb-run -a cinco-carriles ...\n";

// The exit of a window that did not open, with why on standard error: 2 without a
// display to open it on, 1 when the display could not give it what it needs.
int NotOpened(Window::Opened opened, const std::string& why) {
    std::cerr << "cinco-carriles: " << why << "\n";
    if (opened != Window::Opened::NoDisplay) return 1;
    std::cerr << kNoDisplayHint;
    return 2;
}

std::string Stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The house ads show the showroom's next car not owned, by the name the scene gives it,
// in its paint, at the price the showroom asks; CINCO_ADS and CINCO_ADS_DELAY set how they answer.
std::unique_ptr<platform::HouseAds> HouseAdsOfTheShowroom(const std::unique_ptr<engine::Engine>& game) {
    std::string warning;
    const platform::HouseAdSettings settings =
        platform::ReadHouseAdSettings(std::getenv("CINCO_ADS"), std::getenv("CINCO_ADS_DELAY"), warning);
    if (!warning.empty()) engine::Log::Process().Warning(warning);
    std::vector<platform::HouseAdCar> cars;
    for (int n = 0; n < platform::desktop::kCarCount; ++n)
        cars.push_back({platform::desktop::CarName(n), platform::desktop::CarPaint(n)});
    return std::make_unique<platform::HouseAds>(settings, std::move(cars), [&game] {
        if (!game) return platform::HouseAdOffer{};
        const GameManager::Oferta o = GameManager::ProximaOferta(*game);
        return platform::HouseAdOffer{o.numero, o.nombre, o.precio};
    });
}

// What the game's start hands back: the game, or why there is none.
struct Started {
    std::unique_ptr<engine::Engine> engine;
    std::string why;
};

// The window's frame loop, over the desktop's services. Each frame: the window's events,
// the game's frame at the real time since the last one (the fixed step for a screenshot),
// the picture, the swap, and then the wait that holds the game's frame rate.
class DesktopGame {
public:
    DesktopGame(const Options& o, std::istream* script, const Replay* replay, const Hands* hands)
        : o_(o), script_(script), replay_(replay), hands_(hands), shooting_(!o.screenshot.empty()) {}
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;
    // The logs stop writing to the log file before it closes.
    ~DesktopGame() {
        engine::Log::Process().SetSink({});
        if (engine_) engine_->log().SetSink({});
    }
    int Run();

private:
    bool Finished() const { return last_ && engine_->frameCount() >= *last_; }
    void HandleEvents();
    void Act(const WindowEvent& e);
    void Menu(platform::desktop::MenuKey key);
    void ChooseFolders();
    bool OpenFolders(std::string& why);
    // The window as the player left it last time, and where it is now for next time.
    platform::desktop::WindowSettings WindowToOpen();
    void RememberWindow();
    // Both logs write into it, the game's from its own thread while it starts.
    engine::Log::Sink ToRunLog() {
        return [this](engine::LogLevel level, std::string_view text) {
            const std::lock_guard<std::mutex> held(runLogLock_);
            runLog_.Write(level, text);
        };
    }
    // What the game starts with, the outside world it meets, and what records the run.
    GameSetup Setup(DumpConfig& outside);
    // When the picture is ready, for CINCO_START_TIMES: `what` and the clock's time.
    void StartTime(const char* what);
    void Touch(engine::Vec2 pixel, std::int64_t finger);
    void FitScreen();
    void DrawFrame(float seconds);
    bool SavePicture();
    float PictureScale() const;
    bool VerticalSync() const;
    void Wait(double frameStart, bool still);

    const Options& o_;
    std::istream* script_;
    const Replay* replay_;  // played back: the player's hands and the outside world are its
    const Hands* hands_;    // a test's, at the fixed step
    const bool shooting_;   // a reproducible picture for --screenshot
    // Declared in the order they are made; they go in the reverse one, the window last.
    Window window_;
    std::unique_ptr<platform::desktop::Picture> picture_;
    std::unique_ptr<platform::desktop::SdlAudio> audio_ = std::make_unique<platform::desktop::SdlAudio>();
    platform::SystemLinkOpener links_;
    // The network outlives the engine: the engine's requests are cancelled as it goes.
    platform::CurlHttpClient http_;
    platform::SystemReachability reachability_;
    // A race is recorded at the real frame times, each frame's kept, with what the network
    // and the ads answered; a replay played back has the outside world it was recorded
    // in and its profile in memory. All of it outlives the engine too.
    platform::FileStorage files_;
    engine::MemoryStorage memory_;
    std::unique_ptr<PlaybackWorld> played_;
    std::unique_ptr<KeptWorld> kept_;
    std::unique_ptr<engine::Engine> engine_;
    // After the engine, so that it goes first: its worker stops before the mailbox it
    // answers into.
    std::unique_ptr<platform::HouseAds> ads_;
    std::unique_ptr<Recorder> recorder_;
    std::optional<std::uint64_t> last_;  // the last frame of the run; none: until closed
    std::string folder_;                 // the profile and the replays
    std::string configFolder_;           // the settings, the key table and the window's place
    std::string stateFolder_;            // the log file of the last runs
    platform::RunLog runLog_;
    std::mutex runLogLock_;
    std::ofstream startTimes_;
    bool running_ = true;
    bool wantShot_ = false;
    int drawW_ = 0, drawH_ = 0;
    engine::Ref<engine::Button> held_;
    std::int64_t heldFinger_ = -1;
    std::ofstream frameTimes_;
    // The 3D picture's size: the player's setting, or Auto's choice from the frame times.
    platform::desktop::AutoScale autoScale_;
    std::int32_t forcedResolution_ = -1;  // CINCO_RESOLUCION_3D for the benchmarks; -1: the setting
    std::int32_t lastResolution_ = -1;
    // The fragment shader's runs a frame (CINCO_FRAGMENTS): each frame's line.
    std::ofstream fragments_;
};

float DesktopGame::PictureScale() const {
    // A screenshot is the same picture on every machine: Auto draws it at full size.
    const std::int32_t setting = forcedResolution_ >= 0 ? forcedResolution_ : Ajustes::De(*engine_).Resolucion3D;
    if (setting > 0) return static_cast<float>(setting) / 100.0f;
    return shooting_ ? 1.0f : autoScale_.scale();
}

bool DesktopGame::VerticalSync() const {
    return Ajustes::De(*engine_).SincronizacionVertical && !shooting_;
}

void DesktopGame::Act(const WindowEvent& e) {
    if (e.hasAction) {
        if (e.action == Action::Fullscreen) return window_.ToggleFullscreen();
        if (e.action == Action::Screenshot) {
            wantShot_ = true;
            return;
        }
        const platform::desktop::ActionInfo& info = platform::desktop::InfoOf(e.action);
        // The replay keeps the presses the key tries, up to the one that takes, as the key
        // tries them.
        std::function<void(const std::string&)> record;
        if (recorder_) record = [&](const std::string& line) { recorder_->Input(engine_->frameCount(), line); };
        const engine::PressResult r = platform::desktop::PressAction(engine_->ui(), info, record);
        engine_->log().Info(std::string("The key for ") + info.name + ": " + engine::PressResultName(r));
        if (!platform::desktop::FoundNothing(r)) return;
    }
    Menu(e.menu);
}

void DesktopGame::Menu(platform::desktop::MenuKey key) {
    using platform::desktop::MenuKey;
    engine::FocusMove move{};
    switch (key) {
    case MenuKey::None: return;
    case MenuKey::Up: move = engine::FocusMove::Up; break;
    case MenuKey::Down: move = engine::FocusMove::Down; break;
    case MenuKey::Left: move = engine::FocusMove::Left; break;
    case MenuKey::Right: move = engine::FocusMove::Right; break;
    case MenuKey::Next: move = engine::FocusMove::Next; break;
    case MenuKey::Previous: move = engine::FocusMove::Previous; break;
    case MenuKey::Accept:
        if (recorder_) recorder_->Input(engine_->frameCount(), "menu accept");
        engine_->ui().PressFocused();
        return;
    }
    if (recorder_) recorder_->Input(engine_->frameCount(), std::string("menu ") + engine::FocusMoveName(move));
    engine_->ui().MoveFocus(move);
}

void DesktopGame::Touch(engine::Vec2 pixel, std::int64_t finger) {
    const engine::Hit hit = engine_->ui().HitTest(pixel);
    held_ = hit.button;
    heldFinger_ = finger;
    if (recorder_)
        recorder_->Input(engine_->frameCount(),
                         "touch " + engine::FormatFloat(pixel.x) + " " + engine::FormatFloat(pixel.y));
    engine_->ui().Touch(pixel);
}

void DesktopGame::HandleEvents() {
    WindowEvent e;
    while (window_.Poll(e)) {
        if (e.kind == WindowEvent::Kind::Quit) {
            running_ = false;
            continue;
        }
        if (e.kind == WindowEvent::Kind::AudioAdded) {
            if (!shooting_) audio_->DeviceAdded();
            continue;
        }
        if (e.kind == WindowEvent::Kind::AudioRemoved) {
            audio_->DeviceRemoved(e.audioDevice);
            continue;
        }
        // A screenshot shows the game as its script left it, a replay as its player
        // played it: no hand of ours touches them.
        if (shooting_ || replay_) continue;
        switch (e.kind) {
        case WindowEvent::Kind::FocusGained:
        case WindowEvent::Kind::FocusLost: {
            const bool gained = e.kind == WindowEvent::Kind::FocusGained;
            if (recorder_) recorder_->Input(engine_->frameCount(), gained ? "focus gained" : "focus lost");
            engine_->NotifyFocus(gained);
            break;
        }
        case WindowEvent::Kind::Touch: Touch(e.pixel, e.finger); break;
        case WindowEvent::Kind::Release:
            if (e.finger == heldFinger_) {
                held_.reset();
                heldFinger_ = -1;
            }
            break;
        case WindowEvent::Kind::Action: Act(e); break;
        case WindowEvent::Kind::AudioAdded:
        case WindowEvent::Kind::AudioRemoved:
        case WindowEvent::Kind::Quit: break;
        }
    }
}

void DesktopGame::FitScreen() {
    const int w = drawW_, h = drawH_;
    window_.DrawableSize(drawW_, drawH_);
    if (recorder_ && (w != drawW_ || h != drawH_))
        recorder_->Input(engine_->frameCount(), "pantalla " + std::to_string(drawW_) + " " + std::to_string(drawH_));
    engine_->ui().SetScreen({static_cast<float>(drawW_), static_cast<float>(drawH_)});
}

void DesktopGame::DrawFrame(float seconds) {
    if (drawW_ <= 0 || drawH_ <= 0) return;  // minimised: nothing to see
    picture_->Draw(*engine_, drawW_, drawH_, held_.get(), seconds, PictureScale());
    if (fragments_)
        fragments_ << picture_->sceneFragments() << " " << picture_->widgetFragments() << " "
                   << static_cast<long long>(drawW_) * drawH_ << "\n";
    if (wantShot_) {
        wantShot_ = false;
        const std::string path = folder_ + "/captura-" + Stamp() + ".png";
        std::string error;
        if (platform::desktop::SaveScreenshot(path, drawW_, drawH_, error))
            engine_->log().Info("Screenshot saved to " + path);
        else
            engine_->log().Warning(error);
    }
}

bool DesktopGame::SavePicture() {
    std::string error;
    if (!platform::desktop::SaveScreenshot(o_.screenshot, drawW_, drawH_, error)) {
        std::cerr << "cinco-carriles: " << error << "\n";
        return false;
    }
    engine_->log().Info("The picture was saved to " + o_.screenshot);
    return true;
}

void DesktopGame::Wait(double frameStart, bool still) {
    // The player's cap on frames a second, held here since a virtual display may ignore
    // the swap interval (the game's own target, 60, is the setting's default).
    const double budget = platform::desktop::FrameBudget(Ajustes::De(*engine_).LimiteFotogramas, VerticalSync(),
                                                         window_.RefreshRate(), still);
    if (budget > 0) Window::WaitUntil(frameStart + budget);
}

void DesktopGame::ChooseFolders() {
    // A data folder named on the command line holds the settings and the log too.
    const bool own = o_.dataDir.empty();
    folder_ = own ? platform::DefaultDataFolder() : o_.dataDir;
    configFolder_ = own ? platform::DefaultConfigFolder() : folder_;
    stateFolder_ = own ? platform::DefaultStateFolder() : folder_;
}

bool DesktopGame::OpenFolders(std::string& why) {
    // Both made ready alike: what a save cut off left behind goes.
    for (const std::string& f : {folder_, configFolder_})
        if (!f.empty() && !PrepareDataFolder(f, why)) return false;
    // A replay or a picture is not a run of the player's: the log of their runs stays.
    std::string unlogged;
    if (!replay_ && !shooting_ && !stateFolder_.empty() && platform::EnsureFolder(stateFolder_, unlogged) &&
        runLog_.Start(stateFolder_, CINCO_VERSION, unlogged))
        engine::Log::Process().SetSink(ToRunLog());
    if (!unlogged.empty()) engine::Log::Process().Warning("No log file: " + unlogged);
    platform::MoveSettingsOnce(folder_, configFolder_);
    return true;
}

platform::desktop::WindowSettings DesktopGame::WindowToOpen() {
    platform::desktop::WindowSettings settings{o_.windowWidth, o_.windowHeight, o_.fullscreen};
    // A picture, a replay and a test's hands open the window they are given.
    if (o_.windowGiven || shooting_ || replay_ || hands_ || configFolder_.empty()) return settings;
    std::vector<std::uint8_t> bytes;
    std::string error, problem;
    const std::string path = configFolder_ + "/" + platform::desktop::kWindowFile;
    switch (files_.ReadFile(path, bytes, 4096, error)) {
    case engine::Storage::Read::Missing: return settings;
    case engine::Storage::Read::Ok:
        if (!platform::desktop::ReadWindowPlace(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), settings, problem))
            engine::Log::Process().Warning("The window's place in " + path + " is not read: " + problem);
        return settings;
    default: engine::Log::Process().Warning("The window's place cannot be read: " + error); return settings;
    }
}

void DesktopGame::RememberWindow() {
    if (shooting_ || replay_ || configFolder_.empty()) return;
    const std::string text = platform::desktop::WindowPlaceText(window_.Place());
    std::string error;
    if (!files_.WriteFile(configFolder_ + "/" + platform::desktop::kWindowFile,
                          std::vector<std::uint8_t>(text.begin(), text.end()), error))
        engine::Log::Process().Warning("The window's place cannot be kept: " + error);
}

GameSetup DesktopGame::Setup(DumpConfig& outside) {
    // A replay's ads are the ones it kept.
    if (!replay_) ads_ = HouseAdsOfTheShowroom(engine_);
    GameSetup setup;
    setup.assetsDir = o_.assetsDir;
    setup.dataFolder = folder_;
    setup.configFolder = configFolder_;
    setup.seed =
        o_.seed ? *o_.seed : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    setup.fixedStep = shooting_ || hands_;
    setup.audio = audio_.get();
    setup.links = &links_;
    setup.ads = ads_.get();
    setup.http = &http_;
    setup.reachability = &reachability_;
    setup.storage = &files_;
    // A replay's hands were its player's: its key table is not for changing.
    if (!replay_) setup.keys = &window_;
    if (replay_) {
        SetUpReplay(*replay_, setup, memory_);
        played_ = std::make_unique<PlaybackWorld>(*replay_);
        played_->Lend(setup);
        played_->Show(outside);
    } else if (!shooting_) {
        recorder_ = RecordRun(setup, files_);
    }
    if (recorder_) {
        // The game meets the real world through what keeps it for the replay.
        kept_ = std::make_unique<KeptWorld>(http_, reachability_, ads_.get());
        recorder_->Keep(*kept_);
        setup.http = kept_.get();
        setup.reachability = kept_.get();
    }
    setup.verbose = o_.verbose;
    // The game's own lines join the front end's in the log file, from its first scene on.
    if (runLog_.open()) setup.prepare = [this](engine::Engine& e) { e.log().SetSink(ToRunLog()); };
    return setup;
}

void DesktopGame::StartTime(const char* what) {
    if (!startTimes_.is_open()) return;
    const std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
    startTimes_ << what << " " << std::fixed << now.count() << std::endl;
}

int DesktopGame::Run() {
    std::string why;
    if (const char* file = std::getenv("CINCO_START_TIMES"); file && *file) startTimes_.open(file);
    ChooseFolders();
    // The display first: without one nothing else is begun.
    if (const Window::Opened opened = window_.Connect(why); opened != Window::Opened::Yes)
        return NotOpened(opened, why);
    if (!OpenFolders(why)) {
        std::cerr << "cinco-carriles: " << why << "\n";
        return 1;
    }
    DumpConfig outside;
    // The game starts on a thread of its own (its sounds, its project, its profile and
    // its first scene) while this one opens the window, where the driver loads, and makes
    // the picture ready. Nothing here touches the game until it is handed over whole,
    // before its first frame; the key table it is lent is only read in its frames.
    std::future<Started> starting = std::async(std::launch::async, [this, setup = Setup(outside)] {
        if (!shooting_) audio_->MakeClips();
        Started started;
        started.engine = StartGame(setup, started.why);
        return started;
    });
    if (const Window::Opened opened = window_.Open(WindowToOpen(), why); opened != Window::Opened::Yes)
        return NotOpened(opened, why);
    StartTime("window");
    // The splash's first picture is its ground alone (its first card fades in a moment
    // later): shown at once, before any of the painter's set-up.
    window_.ShowColour(FadeIntroScript::kFondo);
    StartTime("ground");
    if (!configFolder_.empty())
        window_.LoadControls(configFolder_ + "/controles.json", configFolder_ + "/gamecontrollerdb.txt");

    picture_ = std::make_unique<platform::desktop::Picture>();
    if (!picture_->Init(why)) {
        std::cerr << "cinco-carriles: the picture cannot be drawn: " << why << "\n";
        return 1;
    }
    if (std::getenv("CINCO_HIDE_TEXT")) picture_->widgets().SetHideText(true);
    picture_->UseCatalogues(LocaleFolder());
    if (const char* file = std::getenv("CINCO_FRAME_TIMES"); file && *file) frameTimes_.open(file);
    if (const char* file = std::getenv("CINCO_FRAGMENTS"); file && *file) {
        if (picture_->CountFragments())
            fragments_.open(file);
        else
            engine::Log::Process().Warning("This driver does not count the fragment shader's runs");
    }
    if (const char* r = std::getenv("CINCO_RESOLUCION_3D"); r && *r) {
        const std::string want = r;
        forcedResolution_ = want == "auto" ? 0 : std::atoi(r);
        if (std::find(Ajustes::kResoluciones.begin(), Ajustes::kResoluciones.end(), forcedResolution_) ==
            Ajustes::kResoluciones.end()) {
            engine::Log::Process().Warning("CINCO_RESOLUCION_3D is auto, 100, 85, 70 or 50, not " + want);
            forcedResolution_ = -1;
        }
    }

    Started started = starting.get();
    if (!started.engine) {
        std::cerr << "cinco-carriles: " << started.why << "\n";
        return 1;
    }
    engine_ = std::move(started.engine);
    StartTime("game");
    // Sound is left out of screenshots: they are pictures. Its clips were made with the game.
    if (!shooting_) audio_->Open();
    if (const char* q = std::getenv("CINCO_QUALITY"); q && *q >= '0' && *q <= '2') engine_->SetQualityLevel(*q - '0');
    FitScreen();

    Driver driver(*engine_, std::cout, outside);
    std::ostream quiet(nullptr);
    Driver replayDriver(*engine_, quiet, outside);
    std::optional<Playback> playback;
    if (replay_) playback.emplace(*replay_, *engine_, replayDriver, played_->kept());
    driver.Record(recorder_.get());
    RunScript(driver, script_, o_.frames, std::cerr);
    last_ = o_.frames;
    // A screenshot without a last frame shows the one frame after the script.
    if (shooting_ && !last_) last_ = engine_->frameCount() + 1;

    bool saved = false;
    int vsync = -2;
    std::uint64_t shown = 0;
    double previous = Window::Now();
    while (running_ && !Finished()) {
        const double start = Window::Now();
        const auto seconds = static_cast<float>(start - previous);
        previous = start;
        if (hands_ && !hands_->beforeFrame(*engine_)) break;
        HandleEvents();
        if (!running_) break;
        const int wantSync = VerticalSync() ? 1 : 0;
        if (wantSync != vsync) {
            vsync = wantSync;
            window_.SetSwapInterval(vsync);
        }
        FitScreen();
        if (playback) {
            if (playback->Done()) break;
            playback->Step();
        } else {
            if (recorder_) recorder_->BeforeFrame(engine_->frameCount(), seconds);
            engine_->Frame(seconds);
            if (recorder_) recorder_->AfterFrame(*engine_);
        }
        DrawFrame(seconds);
        if (shooting_ && Finished()) {
            if (!SavePicture()) return 1;
            saved = true;
        }
        // Auto goes by the frame's own work: with vertical sync the swap waits for the
        // display, so the work is taken as done when the picture is finished.
        const std::int32_t resolution = forcedResolution_ >= 0 ? forcedResolution_ : Ajustes::De(*engine_).Resolucion3D;
        if (resolution != lastResolution_) autoScale_.Reset();
        lastResolution_ = resolution;
        const bool measureBeforeSwap = resolution == 0 && vsync == 1;
        if (measureBeforeSwap) picture_->Finish();
        const double drawn = Window::Now();
        window_.Swap();
        if (startTimes_.is_open()) {
            StartTime("frame");
            startTimes_.close();
        }
        const double ms = ((measureBeforeSwap ? drawn : Window::Now()) - start) * 1000.0;
        if (frameTimes_) frameTimes_ << ms << "\n";
        if (resolution == 0) {
            const float was = autoScale_.scale();
            autoScale_.Frame(ms, seconds, engine_->pictureHeldSteady());
            if (autoScale_.scale() != was)
                engine_->log().Info("Auto draws the 3D picture at " +
                                    std::to_string(static_cast<int>(std::lround(autoScale_.scale() * 100))) + "%");
        }
        // Two frames alike in a row: a menu or a pause with nothing moving.
        const bool still = picture_->signature() == shown;
        shown = picture_->signature();
        if (!shooting_ && !hands_) Wait(start, still);
    }
    // The script ran every frame there was: the picture shows where it left the game.
    if (shooting_ && running_ && !saved) {
        FitScreen();
        DrawFrame(0);
        if (!SavePicture()) return 1;
    }
    if (o_.digest) std::cout << DigestLine(*engine_, outside) << std::endl;
    if (recorder_) recorder_->Finish(*engine_);
    RememberWindow();
    engine_->log().Info("The last picture showed " + std::to_string(picture_->widgets().glyphs()) + " glyphs and " +
                        std::to_string(picture_->scene().drawnLastFrame()) + " objects");
    return 0;
}

}  // namespace

int RunDesktop(const Options& options, std::istream* script, const Replay* replay, const Hands* hands) {
    DesktopGame game(options, script, replay, hands);
    return game.Run();
}

}  // namespace app

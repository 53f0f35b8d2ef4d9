// SPDX-License-Identifier: MIT
#include "app/desktop.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "platform/desktop/input.h"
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

// The window's frame loop, over the desktop's services. Each frame: the window's events,
// the game's frame at the real time since the last one (the fixed step for a screenshot),
// the picture, the swap, and then the wait that holds the game's frame rate.
class DesktopGame {
public:
    DesktopGame(const Options& o, std::istream* script, const Replay* replay)
        : o_(o), script_(script), replay_(replay), shooting_(!o.screenshot.empty()) {}
    int Run();

private:
    bool Finished() const { return last_ && engine_->frameCount() >= *last_; }
    void HandleEvents();
    void Act(Action action);
    void Touch(engine::Vec2 pixel, std::int64_t finger);
    void FitScreen();
    void DrawFrame(float seconds);
    bool SavePicture();
    void Wait(double frameStart);

    const Options& o_;
    std::istream* script_;
    const Replay* replay_;  // played back: the player's hands and the outside world are its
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
    std::string folder_;
    bool running_ = true;
    bool wantShot_ = false;
    int drawW_ = 0, drawH_ = 0;
    engine::Ref<engine::Button> held_;
    std::int64_t heldFinger_ = -1;
    std::ofstream frameTimes_;
};

void DesktopGame::Act(Action action) {
    if (action == Action::Fullscreen) return window_.ToggleFullscreen();
    if (action == Action::Screenshot) {
        wantShot_ = true;
        return;
    }
    const platform::desktop::ActionInfo& info = platform::desktop::InfoOf(action);
    // The replay keeps the presses the key tries, up to the one that takes, as the key
    // tries them.
    engine::PressResult r = engine::PressResult::NoSuchButton;
    if (!recorder_)
        r = platform::desktop::PressFirst(engine_->ui(), info.operations);
    else
        for (const std::string& op : info.operations) {
            recorder_->Input(engine_->frameCount(), "press " + op);
            r = engine_->ui().Press(op, nullptr, nullptr);
            if (r == engine::PressResult::Pressed) break;
        }
    engine_->log().Info(std::string("The key for ") + info.name + ": " + engine::PressResultName(r));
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
        case WindowEvent::Kind::Action: Act(e.action); break;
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
    picture_->Draw(*engine_, drawW_, drawH_, held_.get(), seconds);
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

void DesktopGame::Wait(double frameStart) {
    // The game's frame rate, held here since a virtual display may ignore the swap
    // interval; with none set, the display's own rate.
    const engine::TimeSettings& t = engine_->timeSettings();
    const int refresh = window_.RefreshRate();
    double budget = 1.0 / refresh;
    if (t.targetFrameRate > 0)
        budget = 1.0 / t.targetFrameRate;
    else if (t.vSyncCount > 1)
        budget = t.vSyncCount / static_cast<double>(refresh);
    Window::WaitUntil(frameStart + budget);
}

int DesktopGame::Run() {
    std::string why;
    switch (window_.Open({o_.windowWidth, o_.windowHeight, o_.fullscreen}, why)) {
    case Window::Opened::Yes: break;
    case Window::Opened::NoDisplay: std::cerr << "cinco-carriles: " << why << "\n" << kNoDisplayHint; return 2;
    case Window::Opened::Failed: std::cerr << "cinco-carriles: " << why << "\n"; return 1;
    }

    folder_ = o_.dataDir.empty() ? platform::DefaultDataFolder() : o_.dataDir;
    if (!folder_.empty() && !PrepareDataFolder(folder_, why)) {
        std::cerr << "cinco-carriles: " << why << "\n";
        return 1;
    }
    if (!folder_.empty()) window_.LoadControls(folder_ + "/controles.json");

    picture_ = std::make_unique<platform::desktop::Picture>();
    if (!picture_->Init(why)) {
        std::cerr << "cinco-carriles: the picture cannot be drawn: " << why << "\n";
        return 1;
    }
    if (std::getenv("CINCO_HIDE_TEXT")) picture_->widgets().SetHideText(true);
    if (const char* file = std::getenv("CINCO_FRAME_TIMES"); file && *file) frameTimes_.open(file);

    // Sound is left out of screenshots: they are pictures.
    if (!shooting_) audio_->Open();

    // A replay's ads are the ones it kept.
    if (!replay_) ads_ = HouseAdsOfTheShowroom(engine_);
    GameSetup setup;
    setup.assetsDir = o_.assetsDir;
    setup.dataFolder = folder_;
    setup.seed =
        o_.seed ? *o_.seed : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    setup.fixedStep = shooting_;
    setup.audio = audio_.get();
    setup.links = &links_;
    setup.ads = ads_.get();
    setup.http = &http_;
    setup.reachability = &reachability_;
    setup.storage = &files_;
    DumpConfig outside;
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
    engine_ = StartGame(setup, why);
    if (!engine_) {
        std::cerr << "cinco-carriles: " << why << "\n";
        return 1;
    }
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
    double previous = Window::Now();
    while (running_ && !Finished()) {
        const double start = Window::Now();
        const auto seconds = static_cast<float>(start - previous);
        previous = start;
        HandleEvents();
        if (!running_) break;
        const int wantSync = engine_->timeSettings().vSyncCount > 0 ? 1 : 0;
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
        window_.Swap();
        if (frameTimes_) frameTimes_ << (Window::Now() - start) * 1000.0 << "\n";
        if (!shooting_) Wait(start);
    }
    // The script ran every frame there was: the picture shows where it left the game.
    if (shooting_ && running_ && !saved) {
        FitScreen();
        DrawFrame(0);
        if (!SavePicture()) return 1;
    }
    if (o_.digest) std::cout << DigestLine(*engine_, outside) << std::endl;
    if (recorder_) recorder_->Finish(*engine_);
    engine_->log().Info("The last picture showed " + std::to_string(picture_->widgets().glyphs()) + " glyphs and " +
                        std::to_string(picture_->scene().drawnLastFrame()) + " objects");
    return 0;
}

}  // namespace

int RunDesktop(const Options& options, std::istream* script, const Replay* replay) {
    DesktopGame game(options, script, replay);
    return game.Run();
}

}  // namespace app

// SPDX-License-Identifier: MIT
// A window run meets the real world: the network's and the ads' answers come from worker
// threads whenever they come, and the reachability changes under the game. Its replay
// keeps every answer with the frame it came in, and plays back to the run's own digest.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "app/runner/outside.h"
#include "app/runner/replay.h"
#include "engine/engine.h"
#include "platform/house_ads.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace std::chrono_literals;

// A network on a thread of its own: each answer takes up to 20 ms of wall time. Once
// told to, every other request fails, by turns with a lookup's text and a server's.
class WorkerHttp final : public engine::HttpClient {
public:
    WorkerHttp() : thread_([this] { Work(); }) {}
    ~WorkerHttp() override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void SetFailing(bool failing) { failing_ = failing; }

    std::uint64_t Get(const std::string&, Done done) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({++next_, std::move(done)});
        wake_.notify_all();
        return next_;
    }
    void Cancel(std::uint64_t request) override {
        const std::lock_guard<std::mutex> lock(mutex_);  // an answer running holds it
        std::erase_if(queue_, [&](const Job& j) { return j.id == request; });
    }

private:
    struct Job {
        std::uint64_t id;
        Done done;
    };
    void Work() {
        std::minstd_rand random(std::random_device{}());
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            lock.lock();
            if (queue_.empty()) continue;  // cancelled meanwhile
            Job job = std::move(queue_.front());
            queue_.pop_front();
            if (!failing_ || ++failed_ % 2 == 0)
                job.done(true, {});
            else
                job.done(false,
                         failed_ % 4 == 1 ? "Could not resolve host: sondeo.ejemplo"
                                          : "HTTP/1.1 503 Service Unavailable");
        }
    }
    std::atomic<bool> failing_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::uint64_t next_ = 0;
    int failed_ = 0;  // the worker's
    bool stop_ = false;
    std::thread thread_;
};

// A way out that comes and goes every few milliseconds once told to flicker: through
// mobile data, none and a local network, by turns.
class FlickeringReach final : public engine::Reachability {
public:
    FlickeringReach()
        : thread_([this] {
              std::minstd_rand random(std::random_device{}());
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
                  if (flicker_) state_ = static_cast<engine::NetworkReach>((static_cast<int>(state_.load()) + 2) % 3);
              }
          }) {}
    ~FlickeringReach() override {
        stop_ = true;
        thread_.join();
    }
    void Flicker() { flicker_ = true; }
    engine::NetworkReach Current() override { return state_; }

private:
    std::atomic<engine::NetworkReach> state_ = engine::NetworkReach::ViaLocalArea;
    std::atomic<bool> flicker_ = false, stop_ = false;
    std::thread thread_;
};

class MundoGuardado : public prueba::GameTest {
protected:
    // Each game starts where a player stands once the opening splash has played.
    static void Fresh(app::GameSetup& setup) {
        setup.prepare = [](engine::Engine& e) { FadeIntroScript::De(e).IntroVista = true; };
        setup.echo = false;
    }
};

TEST_F(MundoGuardado, AWindowRunReplaysToItsDigestWhateverFramesTheAnswersCameIn) {
    // The run: the real world's stand-ins behind what keeps them, at real frame times.
    WorkerHttp http;
    FlickeringReach reach;
    platform::HouseAdSettings settings;
    settings.delay = 0.004;
    platform::HouseAds ads(settings, {{"deportivo", {1, 0, 0, 1}}, {"furgoneta", {0, 0, 1, 1}}}, [] {
        return platform::HouseAdOffer{1, "Furgoneta", 2500};
    });
    engine::MemoryStorage files;
    platform::RecordingLinkOpener links;
    app::GameSetup setup;
    Fresh(setup);
    setup.dataFolder = "perfil";
    setup.seed = 77;
    setup.fixedStep = false;
    setup.storage = &files;
    setup.links = &links;
    setup.ads = &ads;
    app::KeptWorld kept(http, reach, &ads);
    setup.http = &kept;
    setup.reachability = &kept;
    std::unique_ptr<app::Recorder> recorder = app::RecordRun(setup, files);
    ASSERT_TRUE(recorder);
    recorder->Keep(kept);
    std::string error;
    std::unique_ptr<engine::Engine> game = app::StartGame(setup, error);
    ASSERT_TRUE(game) << error;
    std::ostringstream out;
    app::DumpConfig dump;
    dump.links = &links;
    app::Driver driver(*game, out, dump);
    driver.Record(recorder.get());
    std::minstd_rand jitter(5);
    auto play = [&](double seconds) {
        for (double t = 0; t < seconds;) {
            const double step = (14 + jitter() % 6) / 1000.0;
            driver.Advance(1, step);
            t += step;
            std::this_thread::sleep_for(300us);  // the picture's share of the frame
        }
    };
    int line = 0;
    auto press = [&](const std::string& what) { driver.RunLine("press " + what, ++line); };

    // Online needs the menu's probe to have come back, whenever it does.
    auto answered = [&game] {
        return GameManager::De(*game).gameManager.get() && GameManager::De(*game).gameManager->EstaConectadoConInternet;
    };
    for (int n = 0; n < 3000 && !answered(); ++n) play(1 / 60.0);
    ASSERT_TRUE(answered());
    for (const char* what : {"SeleccionarNombrePlayer 0", "GuardarNombreSeleccionado", "GMEstablecerOnline true",
                             "@Canvas/MenuPrincipal/Jugar", "MostrarAuto 0", "GMComprarAuto", "GMIniciarJuego"})
        press(what);
    play(0.2);
    ASSERT_EQ(game->sceneName(), "Juego") << out.str();
    http.SetFailing(true);
    reach.Flicker();
    play(24);
    ASSERT_EQ(game->sceneName(), "Juego");
    const std::string ran = app::Digest(*game, dump);
    recorder->Finish(*game);
    game.reset();

    const std::vector<std::uint8_t>& bytes = files.files.at(recorder->lastWritten());
    const std::string text(bytes.begin(), bytes.end());
    for (const char* kept_line : {" red ninguna\n", " respuesta ", " ok\n", " falla \"", " anuncio 1 {\"body\""})
        EXPECT_NE(text.find(kept_line), std::string::npos) << "the replay keeps no '" << kept_line << "'";

    // Played back, alone, in the world the replay keeps; then in the script's, which
    // answers every request at once, to show that the answers mattered.
    auto replay = [&](const std::string& file) {
        app::Replay r;
        std::string why;
        EXPECT_TRUE(app::ReadReplay(file, r, why)) << why;
        engine::MemoryStorage memory;
        app::GameSetup again;
        Fresh(again);
        app::SetUpReplay(r, again, memory);
        app::PlaybackWorld world(r);
        world.Lend(again);
        std::unique_ptr<engine::Engine> played = app::StartGame(again, why);
        EXPECT_TRUE(played) << why;
        if (!played) return std::string();
        app::DumpConfig shown;
        world.Show(shown);
        std::ostream quiet(nullptr);
        app::Driver replayer(*played, quiet, shown);
        app::Playback(r, *played, replayer, world.kept()).Run();
        return app::Digest(*played, shown);
    };
    EXPECT_EQ(replay(text), ran);

    app::Replay scripted;
    ASSERT_TRUE(app::ReadReplay(text, scripted, error)) << error;
    scripted.world.reset();
    std::erase_if(scripted.inputs, [](const app::Replay::Input& in) {
        return app::IsOutsideCommand(std::string_view(in.line).substr(0, in.line.find(' ')));
    });
    EXPECT_NE(replay(app::WriteReplay(scripted)), ran);
}

}  // namespace

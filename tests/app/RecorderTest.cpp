// SPDX-License-Identifier: MIT
// The replays a run keeps are replays the game reads: the recorder and the reader agree
// on every limit, and the replay starts from the profile the game played.
#include "app/runner/replay.h"
#include "engine/log.h"
#include "tests/CargarYGuardar/PerfilConocido.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include "Scripts/CargarYGuardar/FormatoBinario.h"

namespace prueba {
namespace {

using ::testing::HasSubstr;

// The menu to a local race, in a run of a game started from a profile that owns car 0.
constexpr const char* kToTheRace = "press SaltarIntro\npress GMEstablecerOnline false\npress "
                                   "@Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMIniciarJuego\n";

DatosAGuardar OwnsCarZero(int monedas) {
    DatosAGuardar d = PerfilConocido();
    d.Monedas = monedas;
    d.AutoDesbloqueado[0] = true;
    return d;
}

class Grabacion : public GameTest {
protected:
    // Starts a game that records its run at real frame times, with the profile in memory.
    void Start() {
        setup_ = app::GameSetup{};
        setup_.dataFolder = "perfil";
        setup_.seed = 9;
        setup_.fixedStep = false;
        setup_.storage = &files_;
        setup_.echo = false;
        mundo_.Lend(setup_);
        recorder_ = app::RecordRun(setup_, files_);
        ASSERT_TRUE(recorder_);
    }
    void Launch() {
        std::string error;
        game_ = app::StartGame(setup_, error);
        ASSERT_TRUE(game_) << error;
        mundo_.Show(dump_);
        driver_ = std::make_unique<app::Driver>(*game_, out_, dump_);
        driver_->Record(recorder_.get());
    }
    void Lines(const std::string& script) {
        std::istringstream in(script);
        int n = 0;
        for (std::string line; std::getline(in, line);) driver_->RunLine(line, ++n);
    }
    // The replay last written, read back; false when the reader refuses it.
    bool Written(app::Replay& r, std::string& error) {
        const auto& bytes = files_.files.at(recorder_->lastWritten());
        return app::ReadReplay(std::string(bytes.begin(), bytes.end()), r, error);
    }
    // Plays `r` back in a game of its own, once the recorded one is gone.
    std::string PlayedBack(const app::Replay& r) {
        driver_.reset();
        game_.reset();
        engine::MemoryStorage memory;
        app::GameSetup again;
        app::SetUpReplay(r, again, memory);
        app::HeadlessWorld world;
        world.Lend(again);
        std::string error;
        auto played = app::StartGame(again, error);
        EXPECT_TRUE(played) << error;
        if (!played) return {};
        app::DumpConfig shown;
        world.Show(shown);
        std::ostream quiet(nullptr);
        app::Driver replayer(*played, quiet, shown);
        app::Playback(r, *played, replayer).Run();
        return app::Digest(*played, shown);
    }
    engine::MemoryStorage files_;
    app::GameSetup setup_;
    std::unique_ptr<app::Recorder> recorder_;
    std::ostringstream out_;
    app::DumpConfig dump_;
    std::unique_ptr<app::Driver> driver_;
};

// A suspend or a hitch is one long frame: the replay keeps the time the engine ran it for,
// which its reader takes, and plays back to the digest the run ended in.
TEST_F(Grabacion, AFrameLongerThanASecondIsKeptAsTheEngineRanIt) {
    Start();
    files_.files["perfil/datos.dat"] = EscribirDatos(OwnsCarZero(10));
    Launch();
    driver_->Advance(1, 1 / 60.0);
    Lines(kToTheRace);
    for (const double seconds : {1 / 60.0, 5.0, 0.02, 1e9, -1.0, std::nan(""), 0.5, 1 / 60.0})
        driver_->Advance(1, seconds);
    ASSERT_EQ(game_->sceneName(), "Juego");
    const std::string ran = app::Digest(*game_, dump_);
    recorder_->Finish(*game_);
    app::Replay r;
    std::string error;
    ASSERT_TRUE(Written(r, error)) << error;
    ASSERT_EQ(r.frameTimes.size(), 9u);
    EXPECT_EQ(r.frameTimes[2], engine::Engine::kMaxFrame);
    EXPECT_EQ(r.frameTimes[5], 0.0);
    EXPECT_EQ(r.frameTimes[6], 0.0);
    EXPECT_EQ(PlayedBack(r), ran);
}

// The profile is read once at launch: if the file changes after the recorder is made and
// before the game loads it, the replay holds the profile the game played.
TEST_F(Grabacion, TheReplayStartsFromTheBytesTheLoadRead) {
    Start();
    files_.files["perfil/datos.dat"] = EscribirDatos(OwnsCarZero(111));
    const std::vector<std::uint8_t> played = EscribirDatos(OwnsCarZero(222));
    files_.files["perfil/datos.dat"] = played;  // changed behind the game's back
    Launch();
    driver_->Advance(1, 1 / 60.0);
    Lines(kToTheRace);
    driver_->Advance(3, 1 / 60.0);
    const std::string ran = app::Digest(*game_, dump_);
    recorder_->Finish(*game_);
    app::Replay r;
    std::string error;
    ASSERT_TRUE(Written(r, error)) << error;
    EXPECT_EQ(r.profile, played);
    EXPECT_EQ(PlayedBack(r), ran);
}

// The recorder and the reader share their limits: a run past a day of play, or past the
// largest file, ends its replay where it reaches one, in a file the reader takes.
class GrabacionLarga : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        project_.scenes = {"Juego"};
        WriteScene("Juego", "");
        ASSERT_TRUE(E().LoadSceneNow("Juego"));
    }
    // Runs `frames` frames of `seconds`, an input every `every` frames; the replay written.
    app::Replay Record(bool fixedStep, std::uint64_t frames, double seconds, std::uint64_t every) {
        app::Replay start;
        start.version = CINCO_VERSION;
        start.fixedStep = fixedStep;
        start.folder = "perfil";
        app::Recorder recorder(start, files_);
        E().timeSettings().fixedStep = fixedStep;
        for (std::uint64_t f = 0; f < frames; ++f) {
            if (f % every == 0) recorder.Input(f, "press Nada");
            recorder.BeforeFrame(E().frameCount(), seconds);
            E().Frame(seconds);
            recorder.AfterFrame(E());
        }
        recorder.Finish(E());
        app::Replay r;
        std::string error;
        EXPECT_FALSE(recorder.lastWritten().empty());
        if (recorder.lastWritten().empty()) return r;
        const auto& bytes = files_.files.at(recorder.lastWritten());
        EXPECT_TRUE(app::ReadReplay(std::string(bytes.begin(), bytes.end()), r, error)) << error;
        return r;
    }
    engine::MemoryStorage files_;
};

TEST_F(GrabacionLarga, ARunPastADayOfPlayEndsItsReplayThere) {
    const app::Replay r = Record(true, app::Replay::kMostFrames + 100, 1 / 60.0, 100000);
    EXPECT_EQ(r.lastFrame, app::Replay::kMostFrames);
    const auto warnings = WarningLines();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("ends at frame " + std::to_string(app::Replay::kMostFrames)));
}

TEST_F(GrabacionLarga, ARunPastTheLargestFileEndsItsReplayThere) {
    // Each frame's time takes 24 bytes as written: 64 MiB hold fewer frames than a day.
    const app::Replay r = Record(false, 3'000'000, 0.016666666753590107, 50);
    EXPECT_GT(r.lastFrame, 2'000'000u);
    EXPECT_LT(r.lastFrame, 3'000'000u);
    EXPECT_EQ(r.frameTimes.size(), r.lastFrame);
    EXPECT_LE(app::WriteReplay(r).size(), app::Replay::kMostBytes);
    EXPECT_EQ(WarningLines().size(), 1u);
}

}  // namespace
}  // namespace prueba

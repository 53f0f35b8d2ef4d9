// SPDX-License-Identifier: MIT
// The scripted driver, as a tester uses it.
#include "tests/support/engine_fixture.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/driver.h"
#include "app/runner/options.h"
#include "platform/scripted_ads.h"
#include "engine/http.h"
#include "platform/scripted_network.h"

namespace prueba {
namespace {

using ::testing::HasSubstr;

// Runs short text scripts through app::Driver against an engine with small scenes, and checks the
// JSON lines that come back, one document to a line. The fixture's Run loads the scene "Uno" on
// its first call and then builds a new Driver for each script over the same engine, so frames,
// fields and the scene carry over from one Run to the next within a test. What a script may do to
// the ads or the network depends on the DumpConfig its Driver was given. DrivingTheWorld lends a
// scripted network for that, and the last two tests check argument and option parsing without an
// engine.
class Driving : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests rely on these details: the label "rx" starts the Recorder's steps, the
        // button's only call is Say with "hola", and the two objects named "Dup" make the dump
        // give an array under that name.
        WriteScene("Uno", R"(
          {"name": "Receptor", "components": [{"type": "Recorder", "Label": "rx"}]},
          {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 55}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Boton", "components": [{"type": "UiRect"}, {"type": "Image"},
              {"type": "Button", "onClick": [{"target": "@Receptor", "component": "Recorder", "operation": "Say", "argument": "hola"}]},
              {"type": "Animator"}]}]},
          {"name": "Dup"}, {"name": "Dup", "position": [1, 0, 0]})");
        WriteScene("Dos", R"({"name": "Solo"})");
    }
    std::vector<nlohmann::json> Run(const std::string& script) {
        // Loads once per test. A second load here would undo what an earlier Run or the test
        // itself did to the scene.
        if (!started_) {
            EXPECT_TRUE(E().LoadSceneNow("Uno"));
            started_ = true;
        }
        std::ostringstream out;
        std::istringstream in(script);
        app::Driver(E(), out, dump_).Run(in);
        raw_ = out.str();
        std::vector<nlohmann::json> lines;
        std::istringstream read(raw_);
        // parse throws on anything but one whole JSON document, so a stray or broken line of
        // output fails the test here.
        for (std::string line; std::getline(read, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    bool started_ = false;
    std::string raw_;
    app::DumpConfig dump_;
};

TEST_F(Driving, PressCallFramesAndDump) {
    const auto out = Run("# a comment line\n"
                         "press Say hola\n"
                         "call Recorder Set 4   # trailing comment\n"
                         "frames 30\n"
                         "seconds 0.5\n"
                         "dump\n"
                         "quit\n"
                         "dump\n");
    // Three lines come from eight: the comment, frames and seconds print nothing, and quit ends
    // the script before the second dump.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["press"], "Say");
    EXPECT_EQ(out[0]["argument"], "hola");
    EXPECT_EQ(out[0]["result"], "pressed");
    // Comment lines count too, so the press on the script's second line reports 2.
    EXPECT_EQ(out[0]["line"], 2);
    EXPECT_EQ(out[1]["call"], "Recorder.Set");
    EXPECT_EQ(out[1]["result"], "done");
    const auto& d = out[2];
    // 30 frames, then 0.5 seconds at 60 frames a second, which is 30 more.
    EXPECT_EQ(d["frame"], 60);
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(d["scene"], "Uno");
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_EQ(d["fov"], 55);
    EXPECT_EQ(d["objects"]["Receptor"]["fields"]["Recorder"]["Number"], 4);
    EXPECT_EQ(d["objects"]["Receptor"]["active"], true);
    ASSERT_TRUE(d["objects"]["Dup"].is_array());
    EXPECT_EQ(d["objects"]["Dup"][1]["position"], nlohmann::json::parse("[1,0,0]"));
    EXPECT_TRUE(d["log"].is_array());
    EXPECT_TRUE(d["sounds"].is_array());
    EXPECT_THAT(Steps(), ::testing::Contains("rx:Say hola"));
}

TEST_F(Driving, AnAnimatorsValuesMoveInTheDumpFrameByFrameAndATriggerStartsThemAgain) {
    // The first dump comes straight after the trigger with no frame between, so it shows the
    // starting value. Alpha then falls by half in each 15 frames, and the second trigger puts it
    // back to 1 from 0.
    const auto out = Run("frames 1\n"
                         "call Animator SetTrigger FadeSale\n"
                         "dump\nframes 15\ndump\nframes 15\ndump\n"
                         "call Animator SetTrigger FadeSale\n"
                         "dump\nframes 15\ndump\n");
    std::vector<float> alpha;
    // The call lines print a result without "objects", so only the five dumps are kept.
    for (const auto& line : out)
        if (line.contains("objects"))
            alpha.push_back(line["objects"]["Boton"]["fields"]["Animator"]["values"]["alpha"]);
    ASSERT_EQ(alpha.size(), 5u);
    const float want[] = {1, 0.5f, 0, 1, 0.5f};
    for (std::size_t i = 0; i < alpha.size(); ++i) EXPECT_NEAR(alpha[i], want[i], 1e-4) << "dump " << i;
    EXPECT_EQ(out.back()["objects"]["Boton"]["fields"]["Animator"]["values"]["scale"], 1);
}

TEST_F(Driving, BadCommandsGetAnErrorLineAndTheGameGoesOn) {
    // The first eight lines are each wrong in their own way: unknown word, negative count, missing
    // count, unknown class, unknown operation, a word Set can't take, an open quote, a bad focus
    // value. The last three are well formed.
    const auto out = Run("jump\n"
                         "frames -3\n"
                         "frames\n"
                         "call NoClass Ping\n"
                         "call Recorder NoOp\n"
                         "call Recorder Set texto\n"
                         "press \"sin cerrar\n"
                         "focus maybe\n"
                         "press Say adios\n"
                         "frames 2\n"
                         "dump\n");
    // Eight errors, the press and the dump; "frames 2" prints nothing.
    ASSERT_EQ(out.size(), 10u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[static_cast<std::size_t>(i)]["line"], i + 1);
        EXPECT_TRUE(out[static_cast<std::size_t>(i)].contains("error"));
    }
    // The scene's button says "hola", not "adios". A press that finds no button is a result, not
    // an error.
    EXPECT_EQ(out[8]["result"], "no-such-button");
    // Only "frames 2" moved the game: none of the refused commands, "frames -3" among them, used
    // up a frame.
    EXPECT_EQ(out[9]["frame"], 2);
}

// The ad lines: the viewer's own (close, watch) act on the ad on show, whatever the
// network; only the headless run's scripted network takes `load` and `open-fails`.
TEST_F(Driving, AdLinesSayWhatTheyDid) {
    struct Case {
        const char* line;
        bool scripted;
        const char* result;  // null: an error line
    };
    // "ad load fill" and "ad open-fails" show both sides: refused without scripted ads, taken with
    // them. A surplus word, as in "fail a b" or "close now", is an error as well.
    const Case cases[] = {
        {"ad close", false, "nothing-showing"}, {"ad watch", false, "nothing-showing"},
        {"ad wait", false, "settled"},          {"ad load fill", false, nullptr},
        {"ad open-fails", false, nullptr},      {"ad load fill \"Nuevo: el buggy\"", true, "fill"},
        {"ad load nofill", true, "nofill"},     {"ad load sometimes", true, nullptr},
        {"ad load fail a b", true, nullptr},    {"ad open-fails", true, "the-next-show-fails"},
        {"ad close now", true, nullptr},        {"ad", true, nullptr},
    };
    // The loop below makes its own Drivers instead of calling Run, so the scene is loaded here,
    // and started_ is set to keep the closing Run from loading it again.
    E().LoadSceneNow("Uno");
    started_ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // New for each case, so an answer queued by one line can't reach the next.
        platform::ScriptedAds scripted;
        app::DumpConfig config;
        if (c.scripted) config.ads = &scripted;
        std::ostringstream out;
        std::istringstream in(c.line);
        app::Driver(E(), out, config).Run(in);
        const auto j = nlohmann::json::parse(out.str());
        if (c.result)
            EXPECT_EQ(j["result"], c.result);
        else
            EXPECT_TRUE(j.contains("error"));
    }
    EXPECT_EQ(Run("dump").at(0)["ads"]["service"], "none");
}

TEST_F(Driving, DumpLogAndSoundsAreThoseSinceTheLastDump) {
    auto out = Run("call Recorder Set 1\ndump\ndump\n");
    ASSERT_EQ(out.size(), 3u);
    E().log().Error("una linea");
    out = Run("dump\ndump\n");
    // The first dump reports the entry and uses it up; the second, with no frame between them,
    // finds an empty log.
    EXPECT_EQ(out[0]["log"].size(), 1u);
    EXPECT_EQ(out[0]["log"][0]["text"], "una linea");
    EXPECT_EQ(out[0]["log"][0]["level"], "error");
    EXPECT_TRUE(out[1]["log"].empty());
}

TEST_F(Driving, SceneChangeShowsAfterTheFrame) {
    // This first Run also loads "Uno". Without it, the Run after LoadScene would load "Uno" itself
    // and upset the change being tested.
    auto out = Run("call Recorder Ping\ndump\n");
    // LoadScene only asks for the change, unlike LoadSceneNow: the dump before the next frame
    // still says "Uno".
    E().LoadScene("Dos");
    out = Run("dump\nframes 1\ndump\n");
    EXPECT_EQ(out[0]["scene"], "Uno");
    EXPECT_EQ(out[1]["scene"], "Dos");
    EXPECT_TRUE(out[1]["objects"].contains("Solo"));
}

// The last frame counts every frame of the run: a script still running then stops there,
// its later lines unread, and one that ends sooner leaves the rest to whoever runs on.
TEST_F(Driving, TheLastFrameStopsTheScriptWhereverItHasGot) {
    struct Case {
        const char* script;
        std::uint64_t last;
        std::vector<int> dumpedAt;
        int stoppedAtLine;  // 0: the script ran to its end
    };
    const Case cases[] = {
        {"frames 10\ndump\nframes 10\ndump\n", 50, {10, 20}, 0},
        {"frames 100\ndump\n", 50, {}, 1},
        {"frames 50\ndump\n", 50, {}, 2},
        {"frames 30\n# a note\n\n", 30, {}, 0},
        {"seconds 2\ndump\n", 60, {}, 1},
        {"dump\nframes 5\n", 0, {}, 1},
        {"frames 5\nquit\nframes 100\n", 50, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Drops the engine so that E() makes another, and each case counts its frames from 0.
        e_.reset();
        ASSERT_TRUE(E().LoadSceneNow("Uno"));
        std::ostringstream out;
        std::istringstream in(c.script);
        app::Driver driver(E(), out);
        driver.StopAtFrame(c.last);
        EXPECT_EQ(driver.Run(in), c.stoppedAtLine);
        std::vector<int> dumped;
        std::istringstream lines(out.str());
        // Takes each printed line for a dump: frames, seconds and quit print none, and a line
        // without "frame" would throw when converted to int.
        for (std::string line; std::getline(lines, line);) dumped.push_back(nlohmann::json::parse(line)["frame"]);
        EXPECT_EQ(dumped, c.dumpedAt);
        driver.Advance(1000);  // the run goes on without its script, up to the last frame
        // In the first case the script used 20 frames, so only 30 of the 1000 asked for are run.
        EXPECT_EQ(E().frameCount(), c.last);
        EXPECT_TRUE(driver.Stopped());
    }
}

// Asks an address when told to, and writes down what it heard.
class Preguntona : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Preguntona>& t) { t.method("Preguntar", &Preguntona::Preguntar); }
    void Preguntar(std::string direccion) { StartRoutine(Esperar(std::move(direccion))); }
    // The address is taken by value so that the routine owns it: the caller's string is gone by
    // the time the routine resumes after co_await.
    engine::Routine Esperar(std::string direccion) {
        engine::HttpRequest pedido = engine::HttpRequest::Get(*this, direccion);
        co_await pedido.Send();
        // Reached only once an answer comes, so a request left hanging adds no step.
        Steps().push_back(pedido.succeeded() ? "ok" : pedido.error());
    }
};

class DrivingTheWorld : public Driving {
protected:
    void SetUp() override {
        Driving::SetUp();
        engine::Registry::Register<Preguntona>("Preguntona");
        // Replaces the "Uno" that the base SetUp wrote, so Run loads this scene without any
        // change.
        WriteScene("Uno", R"({"name": "P", "components": [{"type": "Preguntona"}]})");
        http_ = &net_;
        reachability_ = &net_;
        // Lets the script's net and probe lines through; a Driver without it refuses them.
        dump_.network = &net_;
    }
    platform::ScriptedNetwork net_;
};

TEST_F(DrivingTheWorld, TheScriptSaysHowTheNextRequestsAreAnsweredAndTheDumpShowsThem) {
    // Probe lines queue answers that requests take in the order they are made: the first gets the
    // failure after 0.5 seconds, the second hangs, and the third finds the queue empty.
    const auto out = Run("frames 1\n"
                         "probe after 0.5 fail \"HTTP/1.1 404 Not Found\"\n"
                         "probe hang\n"
                         "call Preguntona Preguntar https://uno.example/\n"
                         "call Preguntona Preguntar https://dos.example/\n"
                         "call Preguntona Preguntar https://tres.example/x\n"
                         "frames 1\ndump\n"
                         "frames 29\ndump\n"
                         "net unreachable\n"
                         "call Preguntona Preguntar https://cuatro.example:8443/y\n"
                         "frames 1\ndump\n");
    std::vector<nlohmann::json> dumps;
    for (const auto& l : out)
        if (l.contains("requests")) dumps.push_back(l["requests"]);
    ASSERT_EQ(dumps.size(), 3u);
    // Made in frame 1: the first is answered 30 frames on, the second never, the third
    // (nothing queued for it) at once.
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"([
        {"address": "https://uno.example/", "frame": 1, "outcome": "pending"},
        {"address": "https://dos.example/", "frame": 1, "outcome": "pending"},
        {"address": "https://tres.example/x", "frame": 1, "outcome": "ok"}])"));
    // Frame 31 is 1 + 30, when the delayed failure lands. The entry keeps the frame of its
    // request, and the hanging one, unchanged since the last dump, isn't listed again.
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"([
        {"address": "https://uno.example/", "frame": 1, "outcome": "failed", "error": "HTTP/1.1 404 Not Found"}])"));
    // Unreachable fails the request at once with nothing queued for it. The error names the host
    // alone, without port or path.
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"([
        {"address": "https://cuatro.example:8443/y", "frame": 31, "outcome": "failed",
         "error": "Could not resolve host: cuatro.example"}])"));
    // Steps follow the order of the answers, not of the requests: the third came back first.
    EXPECT_THAT(Steps(),
                ::testing::ElementsAre("ok", "HTTP/1.1 404 Not Found", "Could not resolve host: cuatro.example"));
    EXPECT_EQ(engine::CurrentReachability(E()), engine::NetworkReach::NotReachable);
}

TEST_F(DrivingTheWorld, BadWorldCommandsGetAnErrorLineAndAWindowedRunRefusesThem) {
    const auto out = Run("net\nnet maybe\nprobe\nprobe soon\nprobe ok now\nprobe after ok\nprobe after -1 ok\n"
                         "probe after 2 hang\nprobe fail \"a\" \"b\"\n");
    ASSERT_EQ(out.size(), 9u);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i]["line"], i + 1) << out[i].dump();
    std::ostringstream sin;
    std::istringstream in("net unreachable\nprobe ok\n");
    // No DumpConfig is passed, so this Driver has no scripted network, as in a windowed run.
    app::Driver(E(), sin).Run(in);
    const std::string dicho = sin.str();
    EXPECT_THAT(dicho, HasSubstr("real network"));
    // One line for each refused command: the first refusal doesn't end the script.
    EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 2);
}

TEST(DriverArguments, WordsBecomeValuesOfTheirKind) {
    EXPECT_EQ(app::ParseArgument("true"), engine::Value(true));
    EXPECT_EQ(app::ParseArgument("false"), engine::Value(false));
    // A whole number becomes a 32-bit integer, one with a decimal point a float, and what is
    // neither number nor boolean stays text.
    EXPECT_EQ(app::ParseArgument("12"), engine::Value(std::int32_t{12}));
    EXPECT_EQ(app::ParseArgument("-3"), engine::Value(std::int32_t{-3}));
    EXPECT_EQ(app::ParseArgument("0.5"), engine::Value(0.5f));
    EXPECT_EQ(app::ParseArgument("Bot"), engine::Value(std::string("Bot")));
}

TEST(CommandLine, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // "10x10" has the right form and is still refused, with the same message as "800". An empty
    // folder name counts as no folder, although a value was given.
    const Case cases[] = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "abc"}, "--seed takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--frames", "x"}, "--frames takes a whole number"},
        {{"--window", "800"}, "--window takes a size"},
        {{"--window", "10x10"}, "--window takes a size"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT(app::ParseOptions(c.args).error, HasSubstr(c.message));
    }
    // A lone "-" is taken as the value of --script, not as an option.
    const auto ok = app::ParseOptions(
        {"--headless", "--seed", "42", "--script", "-", "--data-dir", "/tmp/x", "--window", "800x600"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.seed, 42u);
    EXPECT_EQ(ok.options.script, "-");
    EXPECT_EQ(ok.options.windowWidth, 800);
}

}  // namespace
}  // namespace prueba

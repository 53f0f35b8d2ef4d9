// SPDX-License-Identifier: MIT
// A component's request: sent from a routine, answered through the mailbox at the start
// of a frame, never delivered to a component that is gone, cancelled when let go.
#include "tests/support/engine_fixture.h"

#include "engine/http.h"
#include "platform/scripted_network.h"

namespace prueba {
namespace {

using Answer = platform::ScriptedNetwork::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sends one request from its first frame and writes down what it heard, and when.
class Pide : public engine::Component {
public:
    std::string Direccion = "https://sondeo.example/";
    static void Describe(engine::TypeBuilder<Pide>&) {}
    void OnStart() override { rutina = StartRoutine(Preguntar()); }
    engine::Routine Preguntar() {
        engine::HttpRequest pedido = engine::HttpRequest::Get(*this, Direccion);
        co_await pedido.Send();
        Steps().push_back("frame " + std::to_string(engine().frameCount()) + ": " +
                          (pedido.succeeded() ? "ok" : "failed, " + pedido.error()));
    }
    engine::RoutineHandle rutina;
};

class PedidosWeb : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Registry::Register<Pide>("Pide");
        http_ = &net_;
        reachability_ = &net_;
    }
    // One frame, as the headless driver runs it: the scripted answers that are due first.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            net_.Tick(E().frameCount() + 1);
            E().Frame();
        }
    }
    std::vector<std::string> Outcomes() {
        std::vector<std::string> out;
        for (const auto& r : net_.TakeRequests()) out.push_back(r.outcome + (r.error.empty() ? "" : ": " + r.error));
        return out;
    }
    platform::ScriptedNetwork net_;
};

TEST_F(PedidosWeb, TheRoutineResumesInTheFrameItsAnswerArrivesAndReadsIt) {
    struct Case {
        const char* what;
        Answer answer;
        const char* heard;
    };
    // The request goes out in frame 1; an answer at once is there at the start of frame 2.
    const Case cases[] = {
        {"success at once", {Answer::Kind::Ok, 0, ""}, "frame 2: ok"},
        {"a failure at once",
         {Answer::Kind::Fail, 0, "HTTP/1.1 404 Not Found"},
         "frame 2: failed, HTTP/1.1 404 Not Found"},
        {"success 30 frames on", {Answer::Kind::Ok, 30, ""}, "frame 31: ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e_.reset();
        Steps().clear();
        net_.Queue(c.answer);
        Make("P")->AddComponent<Pide>();
        Frame(40);
        EXPECT_THAT(Steps(), ElementsAre(c.heard));
    }
}

TEST_F(PedidosWeb, AnAnswerForAComponentThatIsGoneIsDroppedAndALetGoRequestIsCancelled) {
    net_.Queue({Answer::Kind::Ok, 10, ""});
    net_.Queue({Answer::Kind::Hang, 0, ""});
    net_.Queue({Answer::Kind::Hang, 0, ""});
    engine::Object* destroyed = Make("Destruido");
    destroyed->AddComponent<Pide>();
    engine::Object* stopped = Make("Detenido");
    Pide* detenido = stopped->AddComponent<Pide>();
    engine::Object* hidden = Make("Oculto");
    hidden->AddComponent<Pide>();
    Frame(1);
    EXPECT_THAT(Outcomes(), ElementsAre("pending", "pending", "pending"));
    // Its object destroyed, its routine stopped, its object deactivated: each request
    // goes with the routine that held it.
    E().DestroyImmediate(destroyed);
    detenido->StopRoutine(detenido->rutina);
    hidden->SetActive(false);
    EXPECT_THAT(Outcomes(), ElementsAre("cancelled", "cancelled", "cancelled"));
    Frame(20);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(PedidosWeb, AnAnswerPostedForAComponentDestroyedSinceIsNeverRun) {
    // The worker has answered, the letter waits for the next frame, and the component
    // goes first: nothing of the answer runs.
    net_.Queue({Answer::Kind::Ok, 0, ""});
    engine::Object* o = Make("P");
    o->AddComponent<Pide>();
    Frame(1);
    EXPECT_FALSE(E().mailbox().empty());
    E().DestroyImmediate(o);
    Frame(2);
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(E().mailbox().empty());
}

TEST_F(PedidosWeb, WithoutANetworkEveryRequestFailsPlainlyAndTheLogSaysSoOnce) {
    http_ = nullptr;
    reachability_ = nullptr;
    Make("A")->AddComponent<Pide>();
    E().Frame();
    E().Frame();
    EXPECT_THAT(Steps(), ElementsAre("frame 2: failed, No HTTP client in this run"));
    EXPECT_EQ(engine::CurrentReachability(E()), engine::NetworkReach::NotReachable);

    engine::Log::Process().SetEcho(false);
    engine::Log::Process().Take();
    engine::NullHttpClient http;
    engine::NullReachability reach;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        http.Get("https://uno.example/",
                 [&](bool ok, const std::string& error) { heard.push_back(ok ? "ok" : error); });
        EXPECT_EQ(reach.Current(), engine::NetworkReach::NotReachable);
    }
    EXPECT_THAT(
        heard,
        ElementsAre(engine::NullHttpClient::kError, engine::NullHttpClient::kError, engine::NullHttpClient::kError));
    const auto lines = engine::Log::Process().Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0].text, HasSubstr("https://uno.example/"));
    EXPECT_THAT(lines[1].text, HasSubstr("not reachable"));
}

}  // namespace
}  // namespace prueba

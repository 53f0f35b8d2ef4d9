// SPDX-License-Identifier: MIT
// Real HTTP against a server of our own on 127.0.0.1: what each kind of answer reads as,
// requests that run side by side, and a request that hangs, let go by its caller, by the
// client's end, or by the end of the scene that asked for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/http.h"
#include "platform/http_curl.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/servidor_http.h"

namespace prueba {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The outcome of one request, handed over by the worker.
struct Resultado {
    std::mutex m;
    std::condition_variable cv;
    std::optional<std::pair<bool, std::string>> valor;
    int veces = 0;

    engine::HttpClient::Done Anotar() {
        return [this](bool ok, const std::string& error) {
            const std::lock_guard<std::mutex> l(m);
            valor.emplace(ok, error);
            ++veces;
            cv.notify_all();
        };
    }
    bool Esperar(std::chrono::milliseconds limite = 10s) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, limite, [&] { return valor.has_value(); });
    }
    int Veces() {
        const std::lock_guard<std::mutex> l(m);
        return veces;
    }
};

// A port on 127.0.0.1 that nothing listens on.
int PuertoCerrado() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

class Http : public ::testing::Test {
protected:
    // The test's own server is reached directly, whatever proxy the machine names.
    void SetUp() override { ::setenv("no_proxy", "127.0.0.1,localhost", 1); }
    ServidorHttp servidor_;
};

TEST_F(Http, EachKindOfAnswerReadsAsAPlayerWouldBeTold) {
    struct Case {
        std::string direccion;
        bool ok;
        std::string error;  // a part of it
    };
    const Case cases[] = {
        {servidor_.Url("/ok"), true, ""},
        {servidor_.Url("/404"), false, "HTTP/1.1 404 Not Found"},
        {servidor_.Url("/500"), false, "HTTP/1.1 500 Internal Server Error"},
        {"http://127.0.0.1:" + std::to_string(PuertoCerrado()) + "/", false, "Couldn't connect to server"},
        // Refused before any lookup goes out.
        {"https://nadie.invalid/", false, "Could not resolve host: nadie.invalid"},
        {"http://Sondeo.Invalid./x", false, "Could not resolve host: "},
        {"ftp://127.0.0.1/", false, "Protocol \"ftp\" not supported"},
    };
    platform::CurlHttpClient http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direccion);
        Resultado r;
        http.Get(c.direccion, r.Anotar());
        ASSERT_TRUE(r.Esperar());
        EXPECT_EQ(r.valor->first, c.ok);
        if (c.ok)
            EXPECT_EQ(r.valor->second, "");
        else
            EXPECT_THAT(r.valor->second, HasSubstr(c.error));
    }
}

TEST_F(Http, AHungRequestHoldsNoOtherUpAndCancellingItLetsGoOfTheConnection) {
    platform::CurlHttpClient http;
    Resultado colgado, otro;
    const std::uint64_t id = http.Get(servidor_.Url("/hang"), colgado.Anotar());
    ASSERT_TRUE(servidor_.EsperarColgados(1));
    http.Get(servidor_.Url("/ok"), otro.Anotar());
    ASSERT_TRUE(otro.Esperar());
    EXPECT_TRUE(otro.valor->first);
    EXPECT_EQ(colgado.Veces(), 0);
    EXPECT_EQ(http.InFlight(), 1u);

    http.Cancel(id);
    ASSERT_TRUE(servidor_.EsperarSoltados(1));
    EXPECT_EQ(colgado.Veces(), 0) << "a cancelled request is never answered";
    http.Cancel(id);  // twice is nothing
}

TEST_F(Http, TheClientsEndLetsGoOfWhatHangsAndAnswersNothing) {
    Resultado a, b;
    {
        platform::CurlHttpClient http;
        http.Get(servidor_.Url("/hang"), a.Anotar());
        http.Get(servidor_.Url("/hang"), b.Anotar());
        ASSERT_TRUE(servidor_.EsperarColgados(2));
    }
    ASSERT_TRUE(servidor_.EsperarSoltados(2));
    EXPECT_EQ(a.Veces() + b.Veces(), 0);
}

// The same client under the engine: a scene that ends mid-request takes the request with
// it, and nothing of it reaches the next scene.
class Pregunta : public engine::Component {
public:
    static inline std::string direccion;
    static inline int oidos = 0;
    static void Describe(engine::TypeBuilder<Pregunta>&) {}
    void OnStart() override { StartRoutine(Preguntar()); }
    engine::Routine Preguntar() {
        engine::HttpRequest pedido = engine::HttpRequest::Get(*this, direccion);
        co_await pedido.Send();
        ++oidos;
    }
};

class HttpEnEscena : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        engine::Registry::Register<Pregunta>("Pregunta");
        Pregunta::oidos = 0;
        http_ = &curl_;
    }
    // Frames until the mailbox has mail, at most `limite` of real time.
    bool FramesUntilMail(std::chrono::milliseconds limite = 10s) {
        const auto hasta = std::chrono::steady_clock::now() + limite;
        while (E().mailbox().empty()) {
            if (std::chrono::steady_clock::now() > hasta) return false;
            std::this_thread::yield();
        }
        E().Frame();
        return true;
    }
    ServidorHttp servidor_;
    platform::CurlHttpClient curl_;
};

TEST_F(HttpEnEscena, AnAnswerReachesTheRoutineThatAsked) {
    Pregunta::direccion = servidor_.Url("/ok");
    WriteScene("Uno", R"({"name": "P", "components": [{"type": "Pregunta"}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    E().Frame();
    ASSERT_TRUE(FramesUntilMail());
    EXPECT_EQ(Pregunta::oidos, 1);
}

TEST_F(HttpEnEscena, ASceneUnloadedMidRequestCancelsIt) {
    Pregunta::direccion = servidor_.Url("/hang");
    WriteScene("Uno", R"({"name": "P", "components": [{"type": "Pregunta"}]})");
    WriteScene("Dos", R"({"name": "Q"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    E().Frame();
    ASSERT_TRUE(servidor_.EsperarColgados(1));
    ASSERT_TRUE(E().LoadSceneNow("Dos"));
    ASSERT_TRUE(servidor_.EsperarSoltados(1));
    E().Frame();
    EXPECT_TRUE(E().mailbox().empty());
    EXPECT_EQ(Pregunta::oidos, 0);
}

}  // namespace
}  // namespace prueba

// SPDX-License-Identifier: MIT
#pragma once
// What a component asks of the network: a GET request that a routine waits for, and the
// device's reachability.
//
//   HttpRequest pedido = HttpRequest::Get(*this, direccion);
//   co_await pedido.Send();
//   if (pedido.succeeded()) ... else Log::Error("... " + pedido.error());
//
// The request runs off the main thread (the platform's HttpClient); its outcome comes
// back through the engine's mailbox at the start of a frame, and only while the
// component that made it lives. Releasing a request in flight cancels it, and so does
// letting it go: the end of its scope, or of the routine whose frame holds it (a
// routine stopped, its object deactivated, its scene unloaded). A request must not
// outlive the engine.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/services.h"

namespace engine {

class Component;
class Engine;

class HttpRequest {
    struct State;

public:
    // A request for `owner`, not sent yet. One with an empty address fails as it is sent,
    // with kNoAddress, and nothing is asked of the network.
    static HttpRequest Get(const Component& owner, std::string address);
    static constexpr const char* kNoAddress = "No address to ask: the game is offline";

    HttpRequest() = default;
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() { Release(); }

    // Awaitable: until the request has ended (at once when it already has).
    struct Sending {
        std::shared_ptr<State> state;  // kept while a routine waits on it
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    // Sends it, once; a second call only waits again.
    Sending Send();

    bool done() const;
    bool succeeded() const;            // done, with a 2xx answer
    const std::string& error() const;  // why it failed; empty until it has
    const std::string& address() const;

    // Cancels it when still in flight; a routine still waiting on it goes on, and reads
    // it as failed, "cancelled". The request is empty afterwards.
    void Release();

private:
    std::shared_ptr<State> state_;
};

// The device's reachability, as the platform last saw it; never waits.
NetworkReach CurrentReachability(Engine& engine);

}  // namespace engine

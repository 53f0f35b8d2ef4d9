// SPDX-License-Identifier: MIT
#include "engine/http.h"

#include "engine/engine.h"

namespace engine {

struct HttpRequest::State {
    Handle owner;
    Engine* engine = nullptr;
    std::string address;
    HttpClient* client = nullptr;  // the one it was sent through
    std::uint64_t id = 0;
    bool sent = false;
    bool done = false;
    bool ok = false;
    std::string error;
};

namespace {
// Each game has null twins of its own, which tell its own log.
NullHttpClient& NoHttp(Engine& e) {
    NullHttpClient& none = e.Estado<NullHttpClient>();
    none.log = &e.log();
    return none;
}
NullReachability& NoReachability(Engine& e) {
    NullReachability& none = e.Estado<NullReachability>();
    none.log = &e.log();
    return none;
}
const std::string kNothing;
}  // namespace

HttpRequest HttpRequest::Get(const Component& owner, std::string address) {
    HttpRequest r;
    r.state_ = std::make_shared<State>();
    r.state_->owner = owner.handle();
    r.state_->engine = &owner.engine();
    r.state_->address = std::move(address);
    return r;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // A request still in flight here is cancelled before its state is replaced.
        Release();
        state_ = std::move(other.state_);
    }
    return *this;
}

bool HttpRequest::Sending::await_ready() const noexcept {
    return !state || state->done;
}

void HttpRequest::Sending::await_suspend(Routine::Handle h) const noexcept {
    Until{&state->done}.await_suspend(h);
}

HttpRequest::Sending HttpRequest::Send() {
    if (!state_ || state_->sent) return {state_};
    State& s = *state_;
    Engine& e = *s.engine;
    s.sent = true;
    s.client = e.services().http ? e.services().http : &NoHttp(e);
    // No address, nothing to ask: the request fails at once and never leaves the game.
    if (s.address.empty()) {
        s.done = true;
        s.error = kNoAddress;
        return {state_};
    }
    // The worker holds no part of the request: it posts the outcome for the component,
    // and the letter finds the request only if it is still wanted by then.
    std::weak_ptr<State> wanted = state_;
    Mailbox* mailbox = &e.mailbox();
    const Handle owner = s.owner;
    s.id = s.client->Get(s.address, [mailbox, owner, wanted](bool ok, const std::string& error) {
        mailbox->Post(owner, [wanted, ok, error] {
            const std::shared_ptr<State> r = wanted.lock();
            if (!r || r->done) return;
            r->done = true;
            r->ok = ok;
            r->error = ok ? std::string() : error;
        });
    });
    return {state_};
}

bool HttpRequest::done() const {
    return state_ && state_->done;
}
bool HttpRequest::succeeded() const {
    return state_ && state_->done && state_->ok;
}
const std::string& HttpRequest::error() const {
    return state_ ? state_->error : kNothing;
}
const std::string& HttpRequest::address() const {
    return state_ ? state_->address : kNothing;
}

void HttpRequest::Release() {
    if (!state_) return;
    State& s = *state_;
    if (s.sent && !s.done) {
        s.client->Cancel(s.id);
        // A routine may still share this State through its Sending; without the flag it would go
        // on waiting.
        s.done = true;
        s.error = "cancelled";
    }
    state_.reset();
}

NetworkReach CurrentReachability(Engine& e) {
    Reachability* r = e.services().reachability;
    return (r ? *r : static_cast<Reachability&>(NoReachability(e))).Current();
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/ads.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// Carries a network's answers to the owner's mailbox and supplies a fallback network whose loads
// all fail. AdsOf picks the network of the services, or the fallback when there is none. The
// fallback only queues its answers, so a caller's handler does not run inside the call that asked.
const char* AdKindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}

std::string AdError::Text() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

AdReturn::AdReturn(const Component& owner)
    : mailbox_(&owner.engine().mailbox()), engine_(&owner.engine()), owner_(owner.handle()) {}

void AdReturn::Post(std::function<void()> answer) const {
    // An empty AdReturn has no mailbox, so its answer is dropped here.
    if (mailbox_) mailbox_->Post(owner_, std::move(answer));
}

void NullAdNetwork::Initialize(const Component& owner, std::function<void()> done) {
    AdReturn(owner).Post(std::move(done));
}

void NullAdNetwork::Load(AdKind kind, const std::string&, const AdRequest&, const Component& owner, Loaded done) {
    if (!told_) {
        owner.engine().log().Warning("There is no ad network in this run: no ad will be filled");
        told_ = true;
    }
    ++report_.Of(kind).loads;
    ++report_.Of(kind).failed;
    AdReturn(owner).Post([done = std::move(done)] {
        // The error lives only during this call: a handler that needs it later has to copy it.
        const AdError error{0, "cinco.ads", "There is no ad network in this run."};
        done(nullptr, &error);
    });
}

AdNetwork& AdsOf(Engine& engine) {
    if (AdNetwork* ads = engine.services().ads) return *ads;
    return engine.Estado<NullAdNetwork>();  // a null network of its own for each game
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "app/runner/outside.h"

#include <utility>

#include "engine/log.h"

namespace app {

// ---- kept -----------------------------------------------------------------------------

KeptWorld::KeptWorld(engine::HttpClient& http, engine::Reachability& reachability, engine::ScreenAdNetwork* ads)
    : http_(http), reachability_(reachability), ads_(ads), reach_(reachability.Current()) {
    // From here on the ad answers wait for LetIn, which records them as it lets them in.
    if (ads_) ads_->HoldAnswers();
}

// Has to be called before LetIn sees a change of reach, or the launch would be recorded with the
// later one.
Replay::World KeptWorld::Start() const {
    Replay::World w;
    w.reachAtLaunch = reach_;
    if (ads_) {
        w.adService = ads_->Report().service;
        w.opensFail = ads_->opensFail();
    }
    return w;
}

// Requests are numbered in the order they are made, as ReplayedWorld::Get does, so a recorded
// answer finds the same request in the replay.
std::uint64_t KeptWorld::Get(const std::string& address, Done done) {
    const std::uint64_t id = ++next_;
    pending_[id].done = std::move(done);
    // The answer waits for the next frame's start, whatever thread it comes on, even one
    // given before Get returns.
    pending_[id].real = http_.Get(address, [inbox = inbox_, id](bool ok, const std::string& error) {
        // The callback touches only the inbox, under its lock, and leaves pending_ to the thread
        // that runs the game.
        const std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->arrived.push_back({id, ok, error});
    });
    return id;
}

void KeptWorld::Cancel(std::uint64_t request) {
    const auto it = pending_.find(request);
    if (it == pending_.end()) return;
    http_.Cancel(it->second.real);  // its answer will not come now, if it has not
    pending_.erase(it);
    const std::lock_guard<std::mutex> lock(inbox_->mutex);
    // An answer that has arrived but not been let in is dropped too, so it is neither recorded nor
    // delivered.
    std::erase_if(inbox_->arrived, [&](const Arrived& a) { return a.request == request; });
}

// Lets in what came since the last call in a fixed order: reach, responses, ads.
void KeptWorld::LetIn(std::uint64_t frame, Recorder& recorder) {
    const engine::NetworkReach now = reachability_.Current();
    if (now != reach_) {
        reach_ = now;
        recorder.Input(frame, ReachLine(now));
    }
    std::vector<Arrived> arrived;
    {
        const std::lock_guard<std::mutex> lock(inbox_->mutex);
        // Empties the inbox and frees the lock before any callback runs. A callback may call Get,
        // and an answer given at once would need that same lock; it waits for the next call.
        arrived.swap(inbox_->arrived);
    }
    for (Arrived& a : arrived) {
        const auto it = pending_.find(a.request);
        // An earlier callback in this batch may have cancelled this request after the inbox was
        // emptied.
        if (it == pending_.end()) continue;
        // Cleaned before both uses, so the game gets the very text the replay will give it.
        a.error = KeepableText(a.error);
        // Moved out and erased first, because the callback may itself change pending_.
        Done done = std::move(it->second.done);
        pending_.erase(it);
        recorder.Input(frame, ResponseLine(a.request, a.ok, a.error));
        done(a.ok, a.error);
    }
    if (ads_)
        for (const engine::ScreenAdNetwork::Answered& a : ads_->LetIn()) recorder.Input(frame, AdLine(a));
}

// ---- played back ----------------------------------------------------------------------

ReplayedAds::ReplayedAds(const Replay::World& world) : ScreenAdNetwork(world.adService) {
    SetOpensFail(world.opensFail);
}

void ReplayedAds::Load(engine::AdKind kind, const std::string&, const engine::AdRequest&,
                       const engine::Component& owner, Loaded done) {
    // Waits under the number Asked gives, which a recorded answer must name.
    waiting_[Asked(kind)] = {kind, engine::AdReturn(owner), std::move(done)};
}

bool ReplayedAds::Give(const OutsideInput& answer) {
    const auto it = waiting_.find(answer.number);
    if (it == waiting_.end()) return false;
    Waiting w = std::move(it->second);
    waiting_.erase(it);
    Answer(answer.number, w.kind, w.to, std::move(w.done), answer.ad, answer.adError);
    return true;
}

ReplayedWorld::ReplayedWorld(const Replay::World& world) : reach_(world.reachAtLaunch), ads_(world) {}

// The address plays no part: answers are matched by number alone.
std::uint64_t ReplayedWorld::Get(const std::string&, Done done) {
    waiting_[++next_] = std::move(done);
    return next_;
}

void ReplayedWorld::Cancel(std::uint64_t request) {
    waiting_.erase(request);
}

// False means the answer names something that is not waiting; a change of reach cannot fail.
bool ReplayedWorld::Run(const OutsideInput& in) {
    switch (in.kind) {
    case OutsideInput::Kind::Reach: reach_ = in.reach; return true;
    case OutsideInput::Kind::Ad:
        if (ads_.Give(in)) return true;
        engine::Log::Process().Warning("The replay answers ad load " + std::to_string(in.number) +
                                       ", which is not waiting");
        return false;
    case OutsideInput::Kind::Response: break;
    }
    const auto it = waiting_.find(in.number);
    if (it == waiting_.end()) {
        engine::Log::Process().Warning("The replay answers request " + std::to_string(in.number) +
                                       ", which is not waiting");
        return false;
    }
    // Taken out before the call, as the callback may make or cancel requests.
    Done done = std::move(it->second);
    waiting_.erase(it);
    done(in.ok, in.error);
    return true;
}

PlaybackWorld::PlaybackWorld(const Replay& replay) {
    // A replay without a recorded world leaves kept_ empty, and the scripted world serves alone.
    if (replay.world) kept_.emplace(*replay.world);
}

void PlaybackWorld::Lend(GameSetup& setup) {
    // Must come first: the lines below replace its network and ads, while its links stay.
    scripted_.Lend(setup);
    if (!kept_) return;
    setup.http = &*kept_;
    setup.reachability = &*kept_;
    setup.ads = &kept_->ads();
}

void PlaybackWorld::Show(DumpConfig& dump) {
    if (!kept_) return scripted_.Show(dump);
    // Only the links are shown here; the dump's ads and network pointers keep what they held.
    dump.links = &scripted_.links;
}

}  // namespace app

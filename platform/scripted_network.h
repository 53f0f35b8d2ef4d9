// SPDX-License-Identifier: MIT
#pragma once
// The outside world of a run without a window, as its script says it is: whether the
// device reaches a network, and how the next requests are answered. Nothing leaves the
// process, and a run counts its waits in frames, so the same script always plays out the
// same way. Everything happens on the main thread.
//
// By default the network is reachable and every request is answered at once (in the next
// frame) with success; while the network is not reachable, with the failure a lookup
// gives. Answers queued with Queue() go to the next requests first, one each.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/services.h"

namespace platform {

class ScriptedNetwork final : public engine::HttpClient, public engine::Reachability {
public:
    struct Answer {
        enum class Kind { Ok, Fail, Hang } kind = Kind::Ok;
        int frames = 0;     // after this many frames; 0: at once
        std::string error;  // for Fail
    };
    // A request as the dump shows it.
    struct Request {
        std::uint64_t id = 0;
        std::string address;
        std::uint64_t frame = 0;  // the frame it was made in
        std::string outcome;      // "pending", "ok", "failed" or "cancelled"
        std::string error;        // for "failed"
    };

    void SetReachable(bool reachable) { reachable_ = reachable; }
    bool reachable() const { return reachable_; }
    void Queue(Answer answer) { queued_.push_back(std::move(answer)); }

    // Before each frame, with that frame's number: answers that are due go out, to be
    // delivered at the start of that frame.
    void Tick(std::uint64_t frame);

    // The requests made or ended since the last call, in the order they were made; one
    // still pending shows again when it ends.
    std::vector<Request> TakeRequests();

    std::uint64_t Get(const std::string& address, Done done) override;
    void Cancel(std::uint64_t request) override;
    engine::NetworkReach Current() override {
        return reachable_ ? engine::NetworkReach::ViaLocalArea : engine::NetworkReach::NotReachable;
    }

private:
    struct Pending {
        std::uint64_t id = 0;
        std::uint64_t due = 0;  // 0: never (a hang)
        Answer answer;
        Done done;
    };
    struct Entry {
        Request request;
        bool fresh = true;  // made or ended since the last TakeRequests
    };
    void End(std::uint64_t id, const std::string& outcome, const std::string& error);

    bool reachable_ = true;
    std::uint64_t frame_ = 0;
    std::uint64_t next_ = 0;
    std::deque<Answer> queued_;
    std::vector<Pending> pending_;
    std::vector<Entry> requests_;  // the fresh ones, and those still pending
};

}  // namespace platform

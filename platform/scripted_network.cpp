// SPDX-License-Identifier: MIT
#include "platform/scripted_network.h"

#include <algorithm>

namespace platform {

namespace {

// The host of an address: what lies between the scheme and the path or port.
std::string HostOf(const std::string& address) {
    auto start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = address.find_first_of(":/?#", start);
    return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

constexpr std::size_t kKept = 256;

}  // namespace

// A queued answer goes before the reachability check, so a script can have a request succeed while
// the network is down.
std::uint64_t ScriptedNetwork::Get(const std::string& address, Done done) {
    const std::uint64_t id = ++next_;
    Answer answer;
    if (!queued_.empty()) {
        answer = std::move(queued_.front());
        queued_.pop_front();
    } else if (!reachable_) {
        answer = {Answer::Kind::Fail, 0, "Could not resolve host: " + HostOf(address)};
    }
    // A run nobody dumps keeps only the latest of what has ended.
    if (requests_.size() >= kKept) {
        // New entries go to the back, so this finds the oldest ended one. Pending entries are
        // never dropped: if all are pending, the list grows past kKept.
        const auto ended = std::find_if(requests_.begin(), requests_.end(),
                                        [](const Entry& e) { return e.request.outcome != "pending"; });
        if (ended != requests_.end()) requests_.erase(ended);
    }
    requests_.push_back({{id, address, frame_, "pending", {}}, true});
    // Here `done` runs before the caller has the id. The entry is closed first, since `done` may
    // make a request of its own.
    if (answer.kind != Answer::Kind::Hang && answer.frames == 0) {
        const bool ok = answer.kind == Answer::Kind::Ok;
        End(id, ok ? "ok" : "failed", answer.error);
        done(ok, answer.error);
        return id;
    }
    // An answer after 3 frames, asked for in frame 10, is due in frame 13.
    const std::uint64_t due =
        answer.kind == Answer::Kind::Hang ? 0 : frame_ + static_cast<std::uint64_t>(answer.frames);
    pending_.push_back({id, due, std::move(answer), std::move(done)});
    return id;
}

// An id that is no longer pending is ignored. Otherwise the callback is destroyed without being
// called.
void ScriptedNetwork::Cancel(std::uint64_t request) {
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == request; });
    if (it == pending_.end()) return;
    pending_.erase(it);
    End(request, "cancelled", {});
}

void ScriptedNetwork::Tick(std::uint64_t frame) {
    frame_ = frame;
    // In the order they were made; an answer may make a new request only in a later frame.
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        if (p.due == 0 || p.due > frame) {
            ++i;
            continue;
        }
        // Moved out and erased before `done` runs, because `done` may call Get or Cancel, which
        // change pending_ and would leave p dangling. i stays put, as the next request slides into
        // its place.
        Pending due = std::move(p);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        const bool ok = due.answer.kind == Answer::Kind::Ok;
        End(due.id, ok ? "ok" : "failed", due.answer.error);
        due.done(ok, due.answer.error);
    }
}

void ScriptedNetwork::End(std::uint64_t id, const std::string& outcome, const std::string& error) {
    for (Entry& e : requests_) {
        if (e.request.id != id) continue;
        e.request.outcome = outcome;
        e.request.error = outcome == "failed" ? error : std::string();
        // Makes TakeRequests show the entry again, even if it was already shown as pending.
        e.fresh = true;
    }
}

std::vector<ScriptedNetwork::Request> ScriptedNetwork::TakeRequests() {
    std::vector<Request> out;
    for (Entry& e : requests_) {
        if (e.fresh) out.push_back(e.request);
        e.fresh = false;
    }
    // Ended entries have now been handed out. Pending ones stay, silent until End marks them.
    std::erase_if(requests_, [](const Entry& e) { return e.request.outcome != "pending"; });
    return out;
}

}  // namespace platform

// SPDX-License-Identifier: MIT
#pragma once
// Answers from work done off the main thread (an HTTP request, the ad service). A worker
// posts an answer for the component that asked; the engine runs the answers on the main
// thread at the start of the next frame, in the order they arrived. An answer whose
// component is gone by then (its scene unloaded, its object destroyed) is dropped unrun,
// so nothing ever reaches a component or a scene that no longer exists.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Component;

class Mailbox {
public:
    // From any thread. `answer` runs on the main thread, unless `owner` is gone by then.
    void Post(const Component& owner, std::function<void()> answer);
    // The same for a worker, which holds only the handle of the component that asked:
    // it was taken on the main thread, and the component may be gone by now.
    void Post(Handle owner, std::function<void()> answer);
    // Main thread: runs every answer that has arrived so far; answers posted while these
    // run wait for the next frame. Returns how many ran.
    std::size_t Deliver();
    bool empty() const { return !pending_.load(std::memory_order_acquire); }

private:
    struct Letter {
        Handle owner;
        std::function<void()> answer;
    };
    std::mutex mutex_;
    std::vector<Letter> arrived_;  // guarded by mutex_
    std::vector<Letter> running_;  // main thread only
    std::atomic<bool> pending_{false};
};

}  // namespace engine

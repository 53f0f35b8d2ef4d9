// SPDX-License-Identifier: MIT
#include "engine/mailbox.h"

#include "engine/object.h"

namespace engine {

void Mailbox::Post(const Component& owner, std::function<void()> answer) {
    Post(owner.handle(), std::move(answer));
}

void Mailbox::Post(Handle owner, std::function<void()> answer) {
    const std::lock_guard<std::mutex> lock(mutex_);
    arrived_.push_back({owner, std::move(answer)});
    pending_.store(true, std::memory_order_release);
}

std::size_t Mailbox::Deliver() {
    // Most frames have no mail: one atomic read and no lock.
    if (!pending_.load(std::memory_order_acquire)) return 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        running_.swap(arrived_);
        pending_.store(false, std::memory_order_release);
    }
    std::size_t ran = 0;
    for (Letter& l : running_) {
        if (!HandleTable::Get(l.owner, HandleKind::Component)) continue;
        l.answer();
        ++ran;
    }
    running_.clear();  // keeps its capacity for the next batch
    return ran;
}

}  // namespace engine

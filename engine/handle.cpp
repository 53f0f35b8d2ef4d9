// SPDX-License-Identifier: MIT
#include "engine/handle.h"

namespace engine {

Handle HandleTable::Add(void* target, HandleKind kind) {
    std::uint32_t index;
    // The index freed last is taken first; its fresh serial keeps older handles to that index from
    // matching.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    const std::uint32_t serial = nextSerial_++;
    ++changes_;
    entries_[index] = {target, serial, kind};
    return {this, index, serial};
}

void HandleTable::Forget(Handle h) {
    // Removing the same handle twice stops here, its serial already cleared or replaced, so no
    // index enters free_ twice.
    if (h.index == 0 || h.index >= entries_.size() || entries_[h.index].serial != h.serial) return;
    entries_[h.index] = {};
    free_.push_back(h.index);
    ++changes_;
}

}  // namespace engine

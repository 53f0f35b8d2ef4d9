// SPDX-License-Identifier: MIT
#include "engine/handle.h"

namespace engine {

namespace {
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> list;
    return list;
}
std::uint32_t& NextSerial() {
    static std::uint32_t serial = 1;
    return serial;
}
}  // namespace

std::vector<HandleTable::Entry>& HandleTable::Entries() {
    static std::vector<Entry> entries(1);  // index 0 stays empty
    return entries;
}

Handle HandleTable::Add(void* target, HandleKind kind) {
    auto& t = Entries();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.size());
        t.emplace_back();
    }
    const std::uint32_t serial = NextSerial()++;
    t[index] = {target, serial, kind};
    return {index, serial};
}

void HandleTable::Remove(Handle h) {
    auto& t = Entries();
    if (h.index == 0 || h.index >= t.size() || t[h.index].serial != h.serial) return;
    t[h.index] = {};
    FreeList().push_back(h.index);
}

}  // namespace engine

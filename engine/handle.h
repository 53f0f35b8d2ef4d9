// SPDX-License-Identifier: MIT
#pragma once
// Checked handles. Every scene object and component is entered in its engine's table
// under an index and a serial number; a handle names its table, resolves to null once
// its target is gone, and serials are never reused, so a handle kept across a scene load
// (an instance slot, a routine handle) can never reach an object of the next scene by
// accident.
#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

class HandleTable;

struct Handle {
    HandleTable* table = nullptr;
    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0: empty
    friend bool operator==(Handle, Handle) = default;
    explicit operator bool() const { return serial != 0; }
};

enum class HandleKind : std::uint8_t { Free, Object, Component };

class HandleTable {
public:
    HandleTable() : entries_(1) {}  // index 0 stays empty
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle Add(void* target, HandleKind kind);
    // How many entries came and went so far: while it stays, every object and component
    // that was there still is, and no other came.
    std::uint64_t changes() const { return changes_; }
    // Through the handle's own table; an empty handle reaches nothing.
    static void Remove(Handle h) {
        if (h.table) h.table->Forget(h);
    }
    static void* Get(Handle h, HandleKind kind) {
        if (!h.table) return nullptr;
        const auto& t = h.table->entries_;
        if (h.index >= t.size()) return nullptr;
        const Entry& e = t[h.index];
        return (e.serial == h.serial && e.kind == kind) ? e.target : nullptr;
    }

private:
    struct Entry {
        void* target = nullptr;
        std::uint32_t serial = 0;
        HandleKind kind = HandleKind::Free;
    };
    void Forget(Handle h);
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t changes_ = 0;
};

}  // namespace engine

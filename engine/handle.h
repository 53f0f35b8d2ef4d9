// SPDX-License-Identifier: MIT
#pragma once
// Checked handles. Every scene object and component is entered in one process-wide table
// under an index and a serial number; a handle resolves to null once its target is gone,
// and serials are never reused, so a handle kept across a scene load (an instance slot,
// a routine handle) can never reach an object of the next scene by accident.
#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0: empty
    friend bool operator==(Handle, Handle) = default;
    explicit operator bool() const { return serial != 0; }
};

enum class HandleKind : std::uint8_t { Free, Object, Component };

class HandleTable {
public:
    static Handle Add(void* target, HandleKind kind);
    static void Remove(Handle h);
    static void* Get(Handle h, HandleKind kind) {
        auto& t = Entries();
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
    static std::vector<Entry>& Entries();
};

}  // namespace engine

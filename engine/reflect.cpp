// SPDX-License-Identifier: MIT
#include "engine/reflect.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

// Scans in order, so the first of two equal names wins. The pointer goes into the vector, and
// adding fields later may invalidate it.
const FieldInfo* TypeInfo::Field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

std::string TypeInfo::NameOfField(Component& c, const void* address) const {
    for (const auto& f : fields) {
        void* at = f.address(&c);
        if (at == address) return f.name;
        if (!f.type.array) continue;
        // Elements live in the vector's own storage, apart from the component, so each address is
        // compared separately.
        for (std::size_t i = 0; i < f.array.size(at); ++i)
            if (f.array.element(at, i) == address) return f.name + "[" + std::to_string(i) + "]";
    }
    return {};
}

const MethodInfo* TypeInfo::Method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const {
    for (const auto& r : routines)
        if (r.name == n) return &r;
    return nullptr;
}

std::map<std::string, TypeInfo*, std::less<>>& Registry::Types() {
    // Built on the first call, so registration works whatever the order of static initialisation.
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}

void Registry::RegisterOnce(void (*registrar)()) {
    static std::mutex lock;
    static std::vector<void (*)()> done;
    // Held while the registrar runs, so a registrar must not call RegisterOnce itself: this mutex
    // is not recursive.
    const std::lock_guard<std::mutex> guard(lock);
    if (std::find(done.begin(), done.end(), registrar) != done.end()) return;
    registrar();
    // Recorded only after it returns, so a registrar that throws is run again on the next request.
    done.push_back(registrar);
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// References between scene objects and components go through checked handles: a
// reference to an object that has been destroyed reads as null.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/value.h"

namespace engine {

class Object;
class Component;

template <class T>
class Ref {
public:
    using Target = T;
    static constexpr bool kIsObject = std::is_same_v<T, Object>;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? HandleOf(target) : Handle{}) {}

    T* get() const {
        if constexpr (kIsObject) {
            return static_cast<Object*>(HandleTable::Get(handle_, HandleKind::Object));
        } else {
            return static_cast<T*>(static_cast<Component*>(HandleTable::Get(handle_, HandleKind::Component)));
        }
    }
    T* operator->() const {
        T* target = get();
        assert(target && "use of a reference whose object is gone");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    static Handle HandleOf(T* target);
    Handle handle_;
};

// A model to spawn copies from: either a template file or an object of the scene.
struct Template {
    Ref<Object> root;
    explicit operator bool() const { return static_cast<bool>(root); }
};

// A named surface look from the material library (data/materials.json).
struct Material {
    std::string name;
    Color color;
    Color emission{0, 0, 0, 1};
    float shininess = 0.3f;
};
using MaterialRef = const Material*;

// One call that a button makes when pressed: an operation of a component class on a
// target object, with its argument. The class "Object" stands for the scene object
// itself (its operation SetActive).
struct Binding {
    static constexpr std::string_view kObject = "Object";
    static constexpr std::string_view kSetActive = "SetActive";
    Ref<Object> target;
    std::string component;
    std::string operation;
    Value argument;
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once
// Scene objects and the component base.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/value.h"

namespace engine {

class BoxCollider;
class Engine;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Steps, in the order the engine calls them.
    virtual void OnCreate() {}                         // once, when its object is first active in the hierarchy
    virtual void OnEnable() {}                         // each time it becomes enabled while its object is active
    virtual void OnStart() {}                          // once, before its first frame step
    virtual void OnFrame() {}                          // every frame while enabled and active
    virtual void OnTrigger(BoxCollider& /*other*/) {}  // a collider started to overlap
    // Every frame after the frame steps, routines and delayed calls, for what moves on
    // its own at game time (animation controllers, a road's lines): whatever the frame
    // asked of it shows in that same frame.
    virtual void OnAnimate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  // only for components whose creation step ran

    Object& object() const { return *object_; }
    // The game this component belongs to: its object's engine.
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }
    Handle handle() const { return handle_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name);  // a described routine, by name
    void StopRoutine(RoutineHandle& handle);            // clears the handle
    void StopAllRoutines();

    // Runs an operation of this component by name, `seconds` of game time from now.
    void Invoke(std::string_view operation, float seconds);

    template <class T>
    T* GetComponent() const;

private:
    friend class Object;
    friend class Engine;
    friend class SceneLoader;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint32_t frameIndex_ = UINT32_MAX;    // place in the engine's frame-step list
    std::uint32_t animateIndex_ = UINT32_MAX;  // place in the engine's animation list
    std::uint32_t routineCount_ = 0;           // live routines owned
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Handle handle() const { return handle_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isTemplate() const { return template_; }
    bool survivesLoads() const { return persistent_; }

    // ---- transform ---------------------------------------------------------------
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parenting keeps the world placement unless told otherwise; null detaches.
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    Object* Find(std::string_view path) const;  // a descendant by "a/b/c"
    std::string Path() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Moved();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    // A root's world placement is its local one: read and written here, the rest out of line.
    Vec3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world) {
        Moved();
        if (parent_)
            PlaceUnderParent(world, parent_->rotation());
        else
            localPosition_ = world;
    }
    void SetRotation(Quat world);
    const Mat4& WorldMatrix() const { return World(); }
    // The same, for the newest move up the chain (NewestMove()) just read.
    const Mat4& WorldMatrixAt(std::uint64_t newest) const {
        if (newest != worldAt_) Recompose(newest);
        return parent_ ? world_ : local_;
    }
    // The newest move up the chain that the world matrix was last composed after: right
    // after WorldMatrix(), the stamp of the placement it gives.
    std::uint64_t worldStamp() const { return worldAt_; }
    // The stamp of the last composing that changed the world matrix's first three columns
    // (its turn and scale): while it stays, only the last column can have changed.
    std::uint64_t turnStamp() const { return turnedAt_; }
    // The newest change of placement along the chain of parents: it grows with every move
    // of this object or of one above it, so what was worked out from the placement keeps it
    // to know whether it still holds.
    std::uint64_t NewestMove() const {
        std::uint64_t newest = moved_;
        for (const Object* p = parent_; p; p = p->parent_) newest = newest > p->moved_ ? newest : p->moved_;
        return newest;
    }
    // Moves along the object's own axes (a negative z goes backwards).
    // The same as SetPosition(position() + rotation().Rotate(local)), the parent's
    // placement read once.
    void Translate(Vec3 local) {
        if (!parent_ && TurnAddsNothing(localRotation_, local, localPosition_))
            SlideBy(local);
        else
            TranslateTurned(local);
    }

    // ---- components --------------------------------------------------------------
    template <class T>
    T* GetComponent() const {
        const TypeInfo* want = &TypeOf<T>();
        for (auto& c : components_)
            if (c->type_ == want && !c->destroyed_) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* c = GetComponent<T>()) return c;
        for (Object* child : children_)
            if (auto* c = child->GetComponentInChildren<T>()) return c;
        return nullptr;
    }
    // On this object, or else on its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);

    // ---- requests by name --------------------------------------------------------
    // Every component of this object with an operation of that name runs it at once.
    // Nobody answering is an error line in the log.
    void SendMessage(std::string_view operation, const Value& argument = {});
    // The same, for this object and each of its ancestors.
    void SendMessageUpwards(std::string_view operation, const Value& argument = {});

private:
    friend class Engine;
    friend class Component;
    friend class SceneLoader;
    explicit Object(Engine& engine, std::string name);
    bool Deliver(std::string_view operation, const Value& argument);
    void RefreshActive(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    // After any change of the local placement or of the parent: the object's stamp is the
    // game's count of moves.
    void Moved() { moved_ = ++*moveCount_; }
    Vec3 PositionUnderParent() const;
    // Sets the local position that puts this child at `world`, under its parent so turned.
    void PlaceUnderParent(Vec3 world, Quat parentRotation);
    // The world matrix, composed again only after a move of this object or of one above
    // it; the check stays inline, the composing does not.
    const Mat4& World() const { return WorldMatrixAt(NewestMove()); }
    void Recompose(std::uint64_t newest) const;
    // Whether turning `step` by `turn` and adding it to `at` gives, bit for bit, the plain
    // sum at + step. It does for a turn with no axis part (x, y and z zeros of either sign)
    // and finite numbers: every product in the turning is then a zero, so each turned
    // coordinate is the step's own when that is not zero, +0 when it is +0 (+0 plus any
    // zero is +0), and a zero of unknown sign when it is -0, which adds nothing to a
    // coordinate that is not zero itself. Inline, so that the zeros of a step written
    // in the call cost no test.
    static bool TurnAddsNothing(Quat turn, Vec3 step, Vec3 at) {
        constexpr std::uint32_t kExponent = 0x7f800000u, kMinusZero = 0x80000000u;
        const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
        const auto finite = [&](float f) { return (bits(f) & kExponent) != kExponent; };
        if (((bits(turn.x) | bits(turn.y) | bits(turn.z)) << 1u) != 0) return false;
        if (!finite(turn.w) || !finite(step.x) || !finite(step.y) || !finite(step.z)) return false;
        if (bits(step.x) == kMinusZero && !(at.x != 0)) return false;
        if (bits(step.y) == kMinusZero && !(at.y != 0)) return false;
        return !(bits(step.z) == kMinusZero && !(at.z != 0));
    }
    void SlideBy(Vec3 step) {
        Moved();
        localPosition_ = localPosition_ + step;
    }
    void TranslateTurned(Vec3 local);
    void TranslateUnderParent(Vec3 local);

    Engine* engine_;
    std::uint64_t* moveCount_;  // the engine's count of moves
    Handle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;    // a model kept for copies; never runs
    bool persistent_ = false;  // survives scene loads
    bool destroyed_ = false;
    std::uint32_t ownerIndex_ = 0;  // place in the engine's list of objects
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t moved_ = 0;  // the engine's count of moves at this object's last one
    // The world matrix as last composed, and the newest move up the chain it was composed
    // after: a stamp that differs means it is stale.
    mutable Mat4 world_;
    mutable std::uint64_t worldAt_ = 0;
    mutable Mat4 local_;  // composed from the local placement at this object's stamp
    mutable std::uint64_t localAt_ = 0;
    // The turn and scale the local matrix's first three columns were composed from: a move
    // that changes neither sets only its last column.
    mutable Quat localTurn_;
    mutable Vec3 localSize_;
    mutable bool localComposed_ = false;
    mutable std::uint64_t turnedAt_ = 0;
    // The parent and its turn stamp the world matrix's first three columns were last
    // multiplied out under, its last column finite then (the object itself once composed
    // as a root; null when it must be multiplied out in full).
    mutable const Object* turnParent_ = nullptr;
    mutable std::uint64_t parentTurn_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Engine& Component::engine() const {
    return object_->engine();
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy_ && !destroyed_;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
Handle Ref<T>::HandleOf(T* target) {
    return target->handle();
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::routine(const char* name, Routine (T::*r)()) {
    info_.routines.push_back({name, [r](Component& c) { return (static_cast<T&>(c).*r)(); }});
    return *this;
}

// A class's pointer to its one live instance in a game, kept among the game's own
// values (Engine::Estado): set at creation, overwritten by the next scene's component,
// never cleared. It reads as null once the
// component it points to is gone, so a slot left from an unloaded scene cannot be used.
template <class T>
class Slot {
public:
    Slot& operator=(T* component) {
        ref_ = Ref<T>(component);
        return *this;
    }
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.operator->(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }

private:
    Ref<T> ref_;
};

}  // namespace engine

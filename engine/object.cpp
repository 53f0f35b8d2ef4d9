// SPDX-License-Identifier: MIT
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// ---- Component -----------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // With the object inactive or OnCreate still to come, only the flag changes;
    // ActivateComponents reads it later.
    if (!object_->activeInHierarchy_ || !created_) return;
    if (enabled) {
        object_->engine_->Activated(*this);
    } else {
        object_->engine_->Deactivated(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return object_->engine_->StartRoutine(*this, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name) {
    const RoutineInfo* info = type_->FindRoutine(name);
    if (!info) {
        engine().log().Error("Routine '" + std::string(name) + "' not found on " + type_->name + " of '" +
                             object_->name() + "'");
        return {};
    }
    return StartRoutine(info->start(*this));
}

void Component::StopRoutine(RoutineHandle& handle) {
    object_->engine_->StopRoutine(handle);
    // Clears the caller's own copy, so it no longer names the stopped routine.
    handle = {};
}

void Component::StopAllRoutines() {
    object_->engine_->StopAllRoutines(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
    object_->engine_->Invoke(*this, operation, seconds);
}

// ---- Object --------------------------------------------------------------------------

Object::Object(Engine& engine, std::string name)
    : engine_(&engine), moveCount_(&engine.moves_), name_(std::move(name)) {
    handle_ = engine.handles().Add(this, HandleKind::Object);
    Moved();
}

Object::~Object() {
    HandleTable::Remove(handle_);
}

void Object::SetLayer(int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // A template only records the flag: none of its components' steps may run.
    if (template_) return;
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Walks the subtree after a change of an active flag: activation runs the creation and
// enable steps parent first; deactivation runs the disable steps and ends the routines.
void Object::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !template_ && !destroyed_;
    // The subtree depends on its ancestors only through this value, so if it stays the same
    // nothing below changes. Switching off an object under an inactive parent ends here, for
    // example.
    if (now == activeInHierarchy_) return;
    // Set before the steps run, so that they already see the new state.
    activeInHierarchy_ = now;
    if (now) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // A step may re-parent or destroy a child; each child is looked at once, by place.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Object::ActivateComponents() {
    // A step may switch this object off again; the condition then keeps the remaining components
    // from being activated.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (!c.created_) {
            // Marked before the call, so that a nested activation from within OnCreate does not
            // run it a second time.
            c.created_ = true;
            c.OnCreate();
            // OnCreate may have deactivated the object or destroyed the component; neither may be
            // enabled now.
            if (!activeInHierarchy_ || c.destroyed_) continue;
        }
        if (c.enabled_) engine_->Activated(c);
    }
}

void Object::DeactivateComponents() {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->created_ && c->enabled_) engine_->Deactivated(*c);
        // Routines end even on a disabled component, which the line above passes over. During an
        // unload they are not stopped from here.
        if (c->routineCount_ && !engine_->unloading_) engine_->StopAllRoutines(*c);
    }
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (!template_) {
        engine_->Orphan(this);
    }
    parent_ = parent;
    Moved();
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (!template_) {
        engine_->Adopt(this);
    }
    if (keepWorldPlacement) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        Moved();
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Follows names downwards, one level per part: "a/b" looks for "a" among the children, then for
// "b" among those of "a". The first match at a level is final, with no return to a namesake.
// Inactive children are found too, and an empty path gives the object itself.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* child : at->children_)
            if (child->name_ == part && !child->destroyed_) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Vec3 Object::PositionUnderParent() const {
    return parent_->World().TransformPoint(localPosition_);
}

Quat Object::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Object::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

namespace {
// Whether none of four numbers is infinite or NaN (every exponent bit set), all four
// tested at once.
bool FiniteColumn(const float* c) {
    using U4 = std::uint32_t __attribute__((vector_size(16)));
    constexpr std::uint32_t kExponent = 0x7f800000u;
    U4 bits;
    std::memcpy(&bits, c, sizeof bits);
    const U4 exponent{kExponent, kExponent, kExponent, kExponent};
    const auto notFinite = (bits & exponent) == exponent;  // all ones in such a lane
    std::uint64_t halves[2];
    std::memcpy(halves, &notFinite, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}
}  // namespace

void Object::Recompose(std::uint64_t newest) const {
    // Most of a scene stands still, and what moves is asked for its matrix more than once
    // a frame.
    bool turned = false;
    if (localAt_ != moved_) {
        // Most moves only slide an object: its turn and scale, compared bit for bit, give
        // the same three columns as last time.
        if (localComposed_ && SameBits(localTurn_, localRotation_) && SameBits(localSize_, localScale_)) {
            local_.m[12] = localPosition_.x;
            local_.m[13] = localPosition_.y;
            local_.m[14] = localPosition_.z;
        } else {
            local_ = Mat4::Compose(localPosition_, localRotation_, localScale_);
            localTurn_ = localRotation_;
            localSize_ = localScale_;
            localComposed_ = true;
            turned = true;
        }
        localAt_ = moved_;
    }
    // A root's world matrix is its local one: kept there, not copied.
    if (parent_) {
        const Mat4& up = parent_->World();
        // The product's first three columns take the parent's last column times the zeros
        // under the local turn: with that column finite these are zeros, which add nothing
        // to sums that start from +0 and so are never -0. While neither turn changed, only
        // the last column is multiplied out again, term by term as the whole product does.
        const bool slidOnly = !turned && turnParent_ == parent_ && parentTurn_ == parent_->turnedAt_;
        const bool finite = FiniteColumn(up.m + 12);
        if (slidOnly && finite) {
            for (int row = 0; row < 4; ++row) {
                float v = 0;
                for (int k = 0; k < 4; ++k) v += up.m[k * 4 + row] * local_.m[12 + k];
                world_.m[12 + row] = v;
            }
        } else {
            world_ = up * local_;
            turned = true;
            turnParent_ = finite ? parent_ : nullptr;
            parentTurn_ = parent_->turnedAt_;
        }
    } else if (turnParent_ != this) {
        // Its first three columns were those of a product under a parent until now.
        turned = true;
        turnParent_ = this;
    }
    if (turned) turnedAt_ = newest;
    worldAt_ = newest;
}

void Object::PlaceUnderParent(Vec3 world, Quat parentRotation) {
    const Vec3 rel = parentRotation.Inverse().Rotate(world - parent_->position());
    const Vec3 s = parent_->lossyScale();
    localPosition_ = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Object::TranslateTurned(Vec3 local) {
    if (parent_) {
        TranslateUnderParent(local);
        return;
    }
    Moved();
    localPosition_ = localPosition_ + localRotation_.Rotate(local);
}

void Object::TranslateUnderParent(Vec3 local) {
    const Quat up = parent_->rotation();
    const Vec3 world = parent_->World().TransformPoint(localPosition_) + (up * localRotation_).Rotate(local);
    Moved();
    PlaceUnderParent(world, up);
}

void Object::SetRotation(Quat world) {
    Moved();
    localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

Component* Object::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type_ == &type && !c->destroyed_) return c.get();
    return nullptr;
}

Component* Object::AddComponent(const TypeInfo& type) {
    assert(type.create && "component class not registered");
    auto c = type.create();
    c->object_ = this;
    c->type_ = &type;
    c->handle_ = engine_->handles().Add(c.get(), HandleKind::Component);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->Attach(*raw);
    if (activeInHierarchy_) {
        raw->created_ = true;
        raw->OnCreate();
        if (activeInHierarchy_ && raw->enabled_ && !raw->destroyed_) engine_->Activated(*raw);
    }
    return raw;
}

bool Object::Deliver(std::string_view operation, const Value& argument) {
    bool anyone = false;
    // Receivers may add components: index, do not iterate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        // Every live component gets the message; one that takes it does not stop the rest.
        if (Engine::Call(*c, operation, argument)) anyone = true;
    }
    return anyone;
}

void Object::SendMessage(std::string_view operation, const Value& argument) {
    if (!activeInHierarchy_ || !Deliver(operation, argument))
        engine_->log().Error("SendMessage " + std::string(operation) + " has no receiver on '" + name_ + "'");
}

void Object::SendMessageUpwards(std::string_view operation, const Value& argument) {
    bool anyone = false;
    Ref<Object> at(this);
    while (Object* o = at.get()) {
        if (o->activeInHierarchy_ && o->Deliver(operation, argument)) anyone = true;
        at = Ref<Object>(o->parent_);
    }
    if (!anyone)
        engine_->log().Error("SendMessageUpwards " + std::string(operation) + " has no receiver from '" + name_ + "'");
}

}  // namespace engine

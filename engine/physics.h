// SPDX-License-Identifier: MIT
#pragma once
// Box trigger volumes and the one overlap pass of each frame.
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/project.h"

namespace engine {

class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};
    bool isTrigger = false;

    static void Describe(TypeBuilder<BoxCollider>& t);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Box {
        Vec3 min, max;
    };
    // Scaled and placed by the transform. Worked out again only when the object or one
    // above it moved, or the box changed: most colliders of a scene stand still.
    const Box& WorldBox() const {
        // The same bits give the same box; equal numbers of other bits (a zero of the
        // other sign) keep the one worked out before.
        if (object().NewestMove() == boxAt_ &&
            ((SameBits(center, boxCenter_) && SameBits(size, boxSize_)) || (center == boxCenter_ && size == boxSize_)))
            return box_;
        return Rework();
    }

private:
    const Box& Rework() const;
    // The box as last worked out, from what: the newest move up its object's chain, and
    // its own centre and size.
    mutable Box box_;
    mutable std::uint64_t boxAt_ = 0;
    mutable Vec3 boxCenter_, boxSize_;
};

class Physics {
public:
    explicit Physics(const Project& project) : project_(project) {}
    // Raises a contact on the components of both objects for each pair of colliders
    // that started to overlap since the last pass: enabled colliders of active objects,
    // at least one a trigger, on layers that meet.
    void TriggerPass();
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class BoxCollider;
    void Add(BoxCollider* c);
    void Remove(BoxCollider* c);

    const Project& project_;
    std::vector<BoxCollider*> colliders_;  // enabled ones, in the order they were enabled
    std::vector<std::uint64_t> touching_;  // pairs of collider serials, sorted
    std::vector<std::uint64_t> scratch_;
    struct Entry {
        BoxCollider* collider;
        BoxCollider::Box box;
        const Object* object;
        int layer;
        bool trigger;
        float lo, hi;  // the range on the sweep axis
    };
    // Kept from pass to pass in the sweep's order, which changes little between frames; a
    // collider enabled or disabled makes the list anew.
    std::vector<Entry> entries_;
    bool entriesStale_ = true;
    // The sweep's axis and the passes it is kept for while every box is well formed.
    static constexpr int kAxisPasses = 30;
    bool alongZ_ = false;
    int axisAge_ = 0;
    std::vector<std::pair<Handle, Handle>> newContacts_;
};

}  // namespace engine

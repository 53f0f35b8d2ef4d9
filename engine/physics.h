// SPDX-License-Identifier: MIT
#pragma once
// Box trigger volumes and the one overlap pass of each frame.
#include <array>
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

    // Each corner takes the room of four numbers, so that a box worked out four lanes at a
    // time is kept in two moves.
    struct Box {
        Vec3 min;
        float minSpare = 0;
        Vec3 max;
        float maxSpare = 0;
    };
    // Scaled and placed by the transform. Worked out again only when the object or one
    // above it moved, or the box changed: most colliders of a scene stand still.
    const Box& WorldBox() const {
        // The same bits give the same box; equal numbers of other bits (a zero of the
        // other sign) keep the one worked out before.
        const std::uint64_t newest = object().NewestMove();
        if (newest == boxAt_ &&
            ((SameBits(center, boxCenter_) && SameBits(size, boxSize_)) || (center == boxCenter_ && size == boxSize_)))
            return box_;
        return Rework(newest);
    }

private:
    friend class Physics;
    const Box& Rework(std::uint64_t newest) const;
    // The box as last worked out, from what: the newest move up its object's chain, and
    // its own centre and size; and whether its least corner is at or below its greatest on
    // x and z (not inside out, no NaN there).
    mutable Box box_;
    mutable std::uint64_t boxAt_ = 0;
    mutable Vec3 boxCenter_, boxSize_;
    mutable bool wellFormed_ = true;
    // Its centre turned and scaled, and its half size spread over the axes (four lanes
    // each), from the matrix's first three columns at this turn stamp of its object's.
    mutable float turned_[4] = {}, spread_[4] = {};
    mutable std::uint64_t turnAt_ = 0;
};

class Physics {
public:
    explicit Physics(const Project& project);
    // Raises a contact on the components of both objects for each pair of colliders
    // that started to overlap since the last pass: enabled colliders of active objects,
    // at least one a trigger, on layers that meet.
    void TriggerPass();
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class BoxCollider;
    void Add(BoxCollider* c);
    void Remove(BoxCollider* c);
    // Every entry's range read again on a new axis, and where the order first fails.
    void Refill(std::size_t& firstOut);
    void Sort(std::size_t from);

    std::vector<BoxCollider*> colliders_;  // enabled ones, in the order they were enabled
    std::vector<std::uint64_t> touching_;  // pairs of collider serials, sorted
    std::vector<std::uint64_t> found_;     // the pairs of this pass, in the sweep's order
    std::vector<std::uint64_t> foundLast_;
    // One collider of the sweep. Which pairs may meet at all is one test of two masks:
    // `is` has the bit of its layer, and the same bit 32 places up when it is a trigger;
    // `wants` has the layers its layer meets, 32 places up when it is solid, so that a
    // solid one only takes triggers.
    struct Entry {
        float lo, hi;  // the range on the sweep axis
        std::uint64_t is, wants;
        BoxCollider* collider;
    };
    // Kept from pass to pass in the sweep's order, which changes little between frames, and
    // closed by a mark whose range begins at NaN (no overlap test passes it); a collider
    // enabled or disabled makes the list anew.
    std::vector<Entry> entries_;
    bool entriesStale_ = true;
    // The masks of each layer, solid and trigger (layer * 2 + trigger): the project's layers
    // stay as they were read for the whole game.
    std::array<std::uint64_t, std::size_t{2} * kLayerCount> is_{}, wants_{};
    // The sweep's axis and the passes it is kept for while every box is well formed.
    static constexpr int kAxisPasses = 30;
    bool alongZ_ = false;
    int axisAge_ = 0;
    std::vector<std::pair<Handle, Handle>> newContacts_;
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/engine.h"

namespace engine {

namespace {
// Four floats in one register, and what a world box is worked out with.
using F4 = float __attribute__((vector_size(16)));
using U4 = std::uint32_t __attribute__((vector_size(16)));

F4 Column(const float* m) {
    F4 v;
    std::memcpy(&v, m, sizeof v);
    return v;
}
F4 Spread(float x) {
    return F4{x, x, x, x};
}
F4 Abs(F4 v) {  // the sign bits cleared, as fabs does
    U4 u;
    std::memcpy(&u, &v, sizeof u);
    constexpr std::uint32_t kMagnitude = 0x7fffffffu;
    u &= U4{kMagnitude, kMagnitude, kMagnitude, kMagnitude};
    std::memcpy(&v, &u, sizeof v);
    return v;
}
}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
    t.field("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::OnEnable() {
    object().engine().physics().Add(this);
}
void BoxCollider::OnDisable() {
    object().engine().physics().Remove(this);
}
void BoxCollider::OnDestroy() {
    object().engine().physics().Remove(this);
}

const BoxCollider::Box& BoxCollider::Rework(std::uint64_t newest) const {
    const Mat4& m = object().WorldMatrixAt(newest);
    boxAt_ = newest;
    // The box that holds the turned and scaled box: its centre moved by the matrix, its
    // half size spread over the axes by the matrix's absolute values. Worked out a column
    // of the matrix at a time, four lanes at once (the fourth thrown away), with the same
    // products and sums in the same order as one axis at a time. The turned centre and the
    // spread hang on the first three columns and on the box's centre and size alone: while
    // these keep their bits (the object only slid), so do they.
    const float* a = m.m;
    F4 turned, spread;
    if (object().turnStamp() == turnAt_ && SameBits(center, boxCenter_) && SameBits(size, boxSize_)) {
        std::memcpy(&turned, turned_, sizeof turned);
        std::memcpy(&spread, spread_, sizeof spread);
    } else {
        turnAt_ = object().turnStamp();
        boxCenter_ = center;
        boxSize_ = size;
        turned = (Column(a) * Spread(center.x) + Column(a + 4) * Spread(center.y)) + Column(a + 8) * Spread(center.z);
        const Vec3 h = size * 0.5f;
        spread = (Abs(Column(a)) * Spread(h.x) + Abs(Column(a + 4)) * Spread(h.y)) + Abs(Column(a + 8)) * Spread(h.z);
        std::memcpy(turned_, &turned, sizeof turned);
        std::memcpy(spread_, &spread, sizeof spread);
    }
    const F4 c = turned + Column(a + 12);
    const F4 lo = c - spread, hi = c + spread;
    static_assert(sizeof(Box) == 2 * sizeof(F4) && offsetof(Box, max) == sizeof(F4));
    std::memcpy(reinterpret_cast<unsigned char*>(&box_), &lo, sizeof lo);
    std::memcpy(reinterpret_cast<unsigned char*>(&box_) + sizeof lo, &hi, sizeof hi);
    wellFormed_ = (lo[0] <= hi[0]) & (lo[2] <= hi[2]);
    return box_;
}

Physics::Physics(const Project& project) {
    for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
        const std::uint64_t bit = std::uint64_t{1} << layer, meets = project.layersMeet[layer].to_ullong();
        is_[layer * 2] = bit;
        wants_[layer * 2] = meets << 32u;
        is_[layer * 2 + 1] = bit | bit << 32u;
        wants_[layer * 2 + 1] = meets;
    }
}

void Physics::Add(BoxCollider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    entriesStale_ = true;
}

void Physics::Remove(BoxCollider* c) {
    std::erase(colliders_, c);
    entriesStale_ = true;
}

namespace {
std::uint64_t PairKey(std::uint64_t x, std::uint64_t y) {
    return x < y ? (x << 32u) | y : (y << 32u) | x;
}
std::uint64_t PairKey(Handle a, Handle b) {
    return PairKey(a.serial, b.serial);
}
}  // namespace

void Physics::Refill(std::size_t& firstOut) {
    const float Vec3::*axis = alongZ_ ? &Vec3::z : &Vec3::x;
    const std::size_t count = entries_.size() - 1;
    firstOut = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        e.lo = e.collider->box_.min.*axis;
        e.hi = e.collider->box_.max.*axis;
        if (i > 0 && !firstOut && e.lo < entries_[i - 1].lo) firstOut = i;
    }
}

// By insertion, from the first entry out of its place: the same order as from the start.
void Physics::Sort(std::size_t from) {
    Entry* const list = entries_.data();
    const std::size_t count = entries_.size() - 1;
    for (std::size_t i = from; i < count; ++i) {
        if (!(list[i].lo < list[i - 1].lo)) continue;
        const Entry moving = list[i];
        std::size_t j = i;
        for (; j > 0 && moving.lo < list[j - 1].lo; --j) list[j] = list[j - 1];
        list[j] = moving;
    }
}

void Physics::TriggerPass() {
    if (entriesStale_) {
        entries_.clear();
        for (BoxCollider* c : colliders_) entries_.push_back({0, 0, 0, 0, c});
        constexpr float kEnd = std::numeric_limits<float>::quiet_NaN();
        entries_.push_back({kEnd, kEnd, 0, 0, nullptr});
        entriesStale_ = false;
        axisAge_ = 0;
    }
    Entry* const list = entries_.data();
    const std::size_t count = entries_.size() - 1;
    // Every box brought up to date and its range read on the last pass's axis, noting
    // where the last pass's order first fails.
    const float Vec3::*axis = alongZ_ ? &Vec3::z : &Vec3::x;
    bool wellFormed = true;
    std::size_t firstOut = 0;
    float before = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = list[i];
        const BoxCollider* c = e.collider;
        const BoxCollider::Box& b = c->WorldBox();
        wellFormed &= c->wellFormed_;
        const int kind = c->object().layer() * 2 + (c->isTrigger ? 1 : 0);
        e.is = is_[kind];
        e.wants = wants_[kind];
        e.lo = b.min.*axis;
        e.hi = b.max.*axis;
        if (e.lo < before && !firstOut) firstOut = i;
        before = e.lo;
    }
    // Sweep along the axis the boxes spread most on (along the road, in a race): only
    // boxes whose ranges overlap on it are compared. Which pairs meet does not hang on
    // the order of the sweep, so the last pass's order is sorted again by insertion,
    // which costs next to nothing when little moved. Nor does it hang on the axis while
    // every box has its least corner below its greatest on both (none inside out, none
    // not a number): then the spread is weighed again only once in a while.
    if (!wellFormed || axisAge_ == 0) {
        double sum[2] = {0, 0}, sumSq[2] = {0, 0};
        for (std::size_t i = 0; i < count; ++i) {
            const BoxCollider::Box& b = list[i].collider->box_;
            const double cx = 0.5 * (b.min.x + b.max.x), cz = 0.5 * (b.min.z + b.max.z);
            sum[0] += cx;
            sumSq[0] += cx * cx;
            sum[1] += cz;
            sumSq[1] += cz * cz;
        }
        const double n = count == 0 ? 1.0 : static_cast<double>(count);
        const bool alongZ = sumSq[1] - sum[1] * sum[1] / n > sumSq[0] - sum[0] * sum[0] / n;
        axisAge_ = kAxisPasses;
        if (alongZ != alongZ_) {
            alongZ_ = alongZ;
            Refill(firstOut);
        }
    }
    --axisAge_;
    if (firstOut) Sort(firstOut);

    newContacts_.clear();
    found_.clear();
    // Whether the pairs found so far are the last pass's, in the same order: then they
    // touched already, and while that holds to the end the set of touching pairs stays.
    bool asBefore = true;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& a = list[i];
        // The end mark's NaN stops every sweep.
        for (const Entry* b = &a + 1; b->lo <= a.hi; ++b) {
            // Who may meet at all: two solid boxes, or boxes on layers that do not meet,
            // are most of the pairs near each other on the road.
            if (!(a.wants & b->is)) continue;
            const BoxCollider::Box& p = a.collider->box_;
            const BoxCollider::Box& q = b->collider->box_;
            if (p.max.y < q.min.y || q.max.y < p.min.y) continue;
            if (p.max.z < q.min.z || q.max.z < p.min.z) continue;
            if (p.max.x < q.min.x || q.max.x < p.min.x) continue;
            if (&a.collider->object() == &b->collider->object()) continue;
            const std::uint64_t key = PairKey(a.collider->handle().serial, b->collider->handle().serial);
            const std::size_t place = found_.size();
            found_.push_back(key);
            if (asBefore && place < foundLast_.size() && foundLast_[place] == key) continue;
            asBefore = false;
            if (!std::binary_search(touching_.begin(), touching_.end(), key)) {
                const Handle ha = a.collider->handle(), hb = b->collider->handle();
                newContacts_.emplace_back(ha.serial < hb.serial ? ha : hb, ha.serial < hb.serial ? hb : ha);
            }
        }
    }
    if (!asBefore || found_.size() != foundLast_.size()) {
        // Room as the pairs' list grows (doubling), so that a steady race allocates nothing.
        if (touching_.capacity() < found_.capacity()) touching_.reserve(found_.capacity());
        touching_.assign(found_.begin(), found_.end());
        std::sort(touching_.begin(), touching_.end());
    }
    found_.swap(foundLast_);
    // The oldest collider's contacts first, whatever the sweep order was.
    std::sort(newContacts_.begin(), newContacts_.end(),
              [](const auto& x, const auto& y) { return PairKey(x.first, x.second) < PairKey(y.first, y.second); });

    auto raise = [](BoxCollider* on, BoxCollider* other) {
        Object& o = on->object();
        for (std::size_t k = 0; k < o.components().size(); ++k) {
            Component* c = o.components()[k].get();
            if (!c->type().hasTriggerStep || !o.activeInHierarchy()) continue;
            if (!HandleTable::Get(c->handle(), HandleKind::Component)) continue;
            if (!Ref<BoxCollider>(other)) return;
            c->OnTrigger(*other);
        }
    };
    for (auto& [ha, hb] : newContacts_) {
        auto* a = static_cast<BoxCollider*>(static_cast<Component*>(HandleTable::Get(ha, HandleKind::Component)));
        auto* b = static_cast<BoxCollider*>(static_cast<Component*>(HandleTable::Get(hb, HandleKind::Component)));
        if (!a || !b) continue;
        raise(a, b);
        if (Ref<BoxCollider>(a) && Ref<BoxCollider>(b)) raise(b, a);
    }
}

}  // namespace engine

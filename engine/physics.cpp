// SPDX-License-Identifier: MIT
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

const BoxCollider::Box& BoxCollider::Rework() const {
    const Mat4& m = object().WorldMatrix();
    boxAt_ = object().worldStamp();
    boxCenter_ = center;
    boxSize_ = size;
    // The box that holds the turned and scaled box: its centre moved by the matrix, its
    // half size spread over the axes by the matrix's absolute values. Worked out a column
    // of the matrix at a time, four lanes at once (the fourth thrown away), with the same
    // products and sums in the same order as one axis at a time.
    const float* a = m.m;
    const F4 c =
        ((Column(a) * Spread(center.x) + Column(a + 4) * Spread(center.y)) + Column(a + 8) * Spread(center.z)) +
        Column(a + 12);
    const Vec3 h = size * 0.5f;
    const F4 e = (Abs(Column(a)) * Spread(h.x) + Abs(Column(a + 4)) * Spread(h.y)) + Abs(Column(a + 8)) * Spread(h.z);
    const F4 lo = c - e, hi = c + e;
    box_ = {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
    return box_;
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
std::uint64_t PairKey(Handle a, Handle b) {
    const std::uint64_t x = a.serial, y = b.serial;
    return x < y ? (x << 32u) | y : (y << 32u) | x;
}
}  // namespace

void Physics::TriggerPass() {
    if (entriesStale_) {
        entries_.clear();
        for (BoxCollider* c : colliders_) entries_.push_back({c, {}, &c->object(), 0, false, 0, 0});
        entriesStale_ = false;
        axisAge_ = 0;
    }
    bool wellFormed = true;
    for (Entry& e : entries_) {
        const BoxCollider* c = e.collider;
        const BoxCollider::Box& b = c->WorldBox();
        e.box = b;
        e.layer = e.object->layer();
        e.trigger = c->isTrigger;
        wellFormed &= (b.min.x <= b.max.x) & (b.min.z <= b.max.z);
    }
    // Sweep along the axis the boxes spread most on (along the road, in a race): only
    // boxes whose ranges overlap on it are compared. Which pairs meet does not hang on
    // the order of the sweep, so the last pass's order is sorted again by insertion,
    // which costs next to nothing when little moved. Nor does it hang on the axis while
    // every box has its least corner below its greatest on both (none inside out, none
    // not a number): then the spread is weighed again only once in a while.
    if (!wellFormed || axisAge_ == 0) {
        double sum[2] = {0, 0}, sumSq[2] = {0, 0};
        for (const Entry& e : entries_) {
            const double cx = 0.5 * (e.box.min.x + e.box.max.x), cz = 0.5 * (e.box.min.z + e.box.max.z);
            sum[0] += cx;
            sumSq[0] += cx * cx;
            sum[1] += cz;
            sumSq[1] += cz * cz;
        }
        const double n = entries_.empty() ? 1.0 : static_cast<double>(entries_.size());
        alongZ_ = sumSq[1] - sum[1] * sum[1] / n > sumSq[0] - sum[0] * sum[0] / n;
        axisAge_ = kAxisPasses;
    }
    --axisAge_;
    const bool alongZ = alongZ_;
    for (Entry& e : entries_) {
        e.lo = alongZ ? e.box.min.z : e.box.min.x;
        e.hi = alongZ ? e.box.max.z : e.box.max.x;
    }
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        if (!(entries_[i].lo < entries_[i - 1].lo)) continue;
        const Entry moving = entries_[i];
        std::size_t j = i;
        for (; j > 0 && moving.lo < entries_[j - 1].lo; --j) entries_[j] = entries_[j - 1];
        entries_[j] = moving;
    }
    scratch_.clear();
    newContacts_.clear();
    // The list read through a pointer of its own, which the contacts written below cannot move.
    const Entry* const list = entries_.data();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& a = list[i];
        const float reach = a.hi;
        for (std::size_t j = i + 1; j < count && list[j].lo <= reach; ++j) {
            const Entry& b = list[j];
            // Who may meet first: two solid boxes, or boxes on layers that do not meet,
            // are most of the pairs near each other on the road.
            if (!a.trigger && !b.trigger) continue;
            if (!project_.Meet(a.layer, b.layer)) continue;
            if (a.box.max.y < b.box.min.y || b.box.max.y < a.box.min.y) continue;
            if (a.box.max.z < b.box.min.z || b.box.max.z < a.box.min.z) continue;
            if (a.box.max.x < b.box.min.x || b.box.max.x < a.box.min.x) continue;
            if (a.object == b.object) continue;
            const std::uint64_t key = PairKey(a.collider->handle(), b.collider->handle());
            scratch_.push_back(key);
            if (!std::binary_search(touching_.begin(), touching_.end(), key)) {
                const bool aFirst = a.collider->handle().serial < b.collider->handle().serial;
                newContacts_.emplace_back(aFirst ? a.collider->handle() : b.collider->handle(),
                                          aFirst ? b.collider->handle() : a.collider->handle());
            }
        }
    }
    std::sort(scratch_.begin(), scratch_.end());
    touching_.swap(scratch_);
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

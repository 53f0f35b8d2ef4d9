// SPDX-License-Identifier: MIT
#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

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

BoxCollider::Box BoxCollider::WorldBox() const {
    // Worked out again only when the object or one above it moved, or the box changed:
    // most colliders of a scene stand still.
    const std::uint64_t at = object().NewestMove();
    if (at == boxAt_ && center == boxCenter_ && size == boxSize_) return box_;
    boxAt_ = at;
    boxCenter_ = center;
    boxSize_ = size;
    // The box that holds the turned and scaled box: its centre moved by the matrix, its
    // half size spread over the axes by the matrix's absolute values.
    const Mat4 m = object().WorldMatrix();
    const Vec3 c = m.TransformPoint(center);
    const Vec3 h = size * 0.5f;
    const float* a = m.m;
    const Vec3 e{std::fabs(a[0]) * h.x + std::fabs(a[4]) * h.y + std::fabs(a[8]) * h.z,
                 std::fabs(a[1]) * h.x + std::fabs(a[5]) * h.y + std::fabs(a[9]) * h.z,
                 std::fabs(a[2]) * h.x + std::fabs(a[6]) * h.y + std::fabs(a[10]) * h.z};
    box_ = {c - e, c + e};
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
        for (BoxCollider* c : colliders_) entries_.push_back({c, {}, nullptr, 0, false, 0, 0});
        entriesStale_ = false;
    }
    double sum[2] = {0, 0}, sumSq[2] = {0, 0};
    for (Entry& e : entries_) {
        BoxCollider* c = e.collider;
        const BoxCollider::Box b = c->WorldBox();
        e = {c, b, &c->object(), c->object().layer(), c->isTrigger, 0, 0};
        const double cx = 0.5 * (b.min.x + b.max.x), cz = 0.5 * (b.min.z + b.max.z);
        sum[0] += cx;
        sumSq[0] += cx * cx;
        sum[1] += cz;
        sumSq[1] += cz * cz;
    }
    // Sweep along the axis the boxes spread most on (along the road, in a race): only
    // boxes whose ranges overlap on it are compared. Which pairs meet does not hang on
    // the order of the sweep, so the last pass's order is sorted again by insertion,
    // which costs next to nothing when little moved.
    const double n = entries_.empty() ? 1.0 : static_cast<double>(entries_.size());
    const bool alongZ = sumSq[1] - sum[1] * sum[1] / n > sumSq[0] - sum[0] * sum[0] / n;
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
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].lo <= a.hi; ++j) {
            const Entry& b = entries_[j];
            if (a.box.max.y < b.box.min.y || b.box.max.y < a.box.min.y) continue;
            if (a.box.max.z < b.box.min.z || b.box.max.z < a.box.min.z) continue;
            if (a.box.max.x < b.box.min.x || b.box.max.x < a.box.min.x) continue;
            if (!a.trigger && !b.trigger) continue;
            if (a.object == b.object) continue;
            if (!project_.Meet(a.layer, b.layer)) continue;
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

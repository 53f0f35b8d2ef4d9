#include "engine/physics.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
    t.field("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::OnEnable() { object().engine().physics().Add(this); }
void BoxCollider::OnDisable() { object().engine().physics().Remove(this); }
void BoxCollider::OnDestroy() { object().engine().physics().Remove(this); }

BoxCollider::Box BoxCollider::WorldBox() const {
    const Mat4 m = object().WorldMatrix();
    const Vec3 h = size * 0.5f;
    Box b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                          center.z + ((i & 4) ? h.z : -h.z)};
        const Vec3 p = m.TransformPoint(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

void Physics::Add(BoxCollider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::Remove(BoxCollider* c) { std::erase(colliders_, c); }

namespace {
std::uint64_t PairKey(Handle a, Handle b) {
    const std::uint64_t x = a.serial, y = b.serial;
    return x < y ? (x << 32u) | y : (y << 32u) | x;
}
}  // namespace

void Physics::TriggerPass() {
    entries_.clear();
    for (BoxCollider* c : colliders_) entries_.push_back({c, c->WorldBox()});
    // Sweep along x: only boxes whose x ranges overlap are compared.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.box.min.x < b.box.min.x; });
    scratch_.clear();
    newContacts_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].box.min.x <= a.box.max.x; ++j) {
            const Entry& b = entries_[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (&a.collider->object() == &b.collider->object()) continue;
            if (!project_.Meet(a.collider->object().layer(), b.collider->object().layer())) continue;
            if (a.box.max.y < b.box.min.y || b.box.max.y < a.box.min.y) continue;
            if (a.box.max.z < b.box.min.z || b.box.max.z < a.box.min.z) continue;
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
    std::sort(newContacts_.begin(), newContacts_.end(), [](const auto& x, const auto& y) {
        return PairKey(x.first, x.second) < PairKey(y.first, y.second);
    });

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

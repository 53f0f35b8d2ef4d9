// SPDX-License-Identifier: MIT
#include "tests/support/layout_check.h"

#include <algorithm>
#include <cstdio>

#include "engine/tags.h"

namespace prueba {

namespace {

// Less than a pixel either way is a rounding, not a fault.
constexpr float kSlack = 1.0f;

// One drawn widget as the walk found it. The holder is an index into the same list, not a pointer,
// because the list may move its items as it grows; a holder is added before what it holds, so its
// index is the lower one.
struct Placed {
    const engine::Object* object;
    engine::Rect rect;
    int holder;   // the nearest drawn widget that holds it, or -1
    int layer;    // how many layers lie under it
    int overlay;  // the nearest "Superpuesto" (or "Capa") at or above it, or -1
};

std::string PathOf(const engine::Object& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// Starts with a space so that it follows a path directly, as in "Canvas/Nota (10,20 200x60)". The
// tests match the path together with " (", which tells a card from the widgets inside it.
std::string Describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, " (%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return text;
}

// Looks at the widget alone, not at its children: a group that draws nothing is skipped, yet the
// walk still goes into it. An image with an alpha of 0.01 or less counts as not drawn.
bool Draws(const engine::Object& o) {
    if (o.tag() == kEspacio) return true;
    if (auto* i = o.GetComponent<engine::Image>(); i && i->enabled() && i->color.a > 0.01f) return true;
    if (auto* l = o.GetComponent<engine::Label>(); l && l->enabled()) return true;
    return false;
}

bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
        inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Each difference is the length the two share on that axis, negative when they are apart. Spans 0
// to 100 and 99 to 199 share 1, which is within the slack; from 90 they would share 10. Both axes
// must pass, so widgets that only touch are no fault.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool IsAncestor(const engine::Object& a, const engine::Object& b) {
    for (const engine::Object* o = b.parent(); o; o = o->parent())
        if (o == &a) return true;
    return false;
}

}  // namespace

std::vector<std::string> LayoutFaults(engine::Engine& engine, engine::Vec2 window) {
    engine::Ui& ui = engine.ui();
    // The rectangles depend on the screen size, so it is changed for the walk and put back before
    // the comparisons, which use the stored rectangles.
    const engine::Vec2 before = ui.screen();
    ui.SetScreen(window);
    std::vector<Placed> placed;
    int layer = 0;
    int marks = 0;  // one mark for each tagged widget, drawn or not
    for (engine::Canvas* canvas : ui.Canvases()) {
        // The lambda takes itself as a parameter in order to recurse. Holder and overlay are
        // passed by value, so a change reaches the widgets below but not the siblings; layer and
        // marks are shared, so a new layer also counts for everything visited after it.
        auto walk = [&](auto&& self, const engine::Object& o, int holder, int overlay) -> void {
            if (!o.activeInHierarchy()) return;
            const bool capa = o.tag() == kCapa;
            if (capa) {
                ++layer;
                // The veil keeps a mark of its own, while its content starts again at -1 and is
                // compared as ordinary widgets of the new layer, even when the veil sits inside a
                // "Superpuesto".
                overlay = -1;
            }
            // The veil of a layer lies over everything on purpose; what it holds does not.
            const int own = capa || o.tag() == kSuperpuesto ? ++marks : overlay;
            if (Draws(o) && !o.GetComponent<engine::Canvas>()) {
                placed.push_back({&o, ui.ScreenRect(o), holder, layer, own});
                // Set after the widget is stored, so its children point to it. A widget that is
                // not stored, such as the canvas, hands down the holder it received.
                holder = static_cast<int>(placed.size()) - 1;
            }
            if (o.tag() == kSuperpuesto) overlay = own;
            for (const engine::Object* c : o.children()) self(self, *c, holder, overlay);
        };
        // Layers and marks run on from one canvas to the next, so a later canvas is compared with
        // the last layer opened before it.
        walk(walk, canvas->object(), -1, -1);
    }
    ui.SetScreen(before);
    const std::vector<engine::TagPlace> tags = engine::TagsInView(engine, window);

    std::vector<std::string> faults;
    const engine::Rect screen{0, 0, window.x, window.y};
    for (const Placed& p : placed) {
        if (!Within(p.rect, screen)) faults.push_back(PathOf(*p.object) + Describe(p.rect) + " runs off the screen");
        if (p.holder >= 0 && !Within(p.rect, placed[static_cast<std::size_t>(p.holder)].rect))
            faults.push_back(PathOf(*p.object) + Describe(p.rect) + " runs out of " +
                             PathOf(*placed[static_cast<std::size_t>(p.holder)].object));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            // Two shadows with different marks are not compared with each other, nor with unmarked
            // widgets; the same mark means they belong to one overlay.
            if (a.layer != b.layer || a.overlay != b.overlay) continue;
            // A widget naturally lies over those that hold it, at any depth; leaving its holder
            // was tested above.
            if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
            if (Overlap(a.rect, b.rect))
                faults.push_back(PathOf(*a.object) + Describe(a.rect) + " and " + PathOf(*b.object) + Describe(b.rect) +
                                 " overlap");
        }
    }
    // The names, as rectangles y upwards like the widgets'.
    auto nameOf = [](const engine::TagPlace& t) { return "the name \"" + t.shown + "\""; };
    // A tag's box measures y downwards from the top. In a window 720 high, a box at y 100 with
    // height 40 ends at 140, so its lower edge is at 580 counted upwards.
    auto upwards = [&](const engine::ScreenBox& b) { return engine::Rect{b.x, window.y - (b.y + b.h), b.w, b.h}; };
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const engine::Rect r = upwards(tags[i].box);
        if (!Within(r, screen)) faults.push_back(nameOf(tags[i]) + Describe(r) + " runs off the screen");
        for (const Placed& p : placed) {
            // A backdrop over the whole window lies under the names; a place kept clear draws nothing.
            const bool backdrop = p.rect.w >= window.x - kSlack && p.rect.h >= window.y - kSlack;
            if (!backdrop && p.object->tag() != kEspacio && Overlap(r, p.rect))
                faults.push_back(nameOf(tags[i]) + Describe(r) + " lies over " + PathOf(*p.object) + Describe(p.rect));
        }
        for (std::size_t j = i + 1; j < tags.size(); ++j)
            if (Overlap(r, upwards(tags[j].box)))
                faults.push_back(nameOf(tags[i]) + Describe(r) + " and " + nameOf(tags[j]) +
                                 Describe(upwards(tags[j].box)) + " overlap");
    }
    return faults;
}

std::vector<std::string> FocusRingFaults(engine::Engine& engine, engine::Vec2 window, int* buttons) {
    engine::Ui& ui = engine.ui();
    const engine::Vec2 before = ui.screen();
    ui.SetScreen(window);
    std::vector<std::string> faults;
    // Asked for after SetScreen(), so that the list and the rectangles belong to the same window
    // size.
    const std::vector<engine::Button*> focusable = ui.Focusable();
    if (buttons) *buttons = static_cast<int>(focusable.size());
    for (const engine::Button* b : focusable) {
        const engine::Rect r = ui.FocusRing(*b);
        const engine::Rect button = ui.ScreenRect(b->object());
        // No slack here: a ring even slightly past the edge is a fault. A ring cut by the edge
        // shows up as too small instead, so a button 200 wide needs a ring of at least 180.
        if (r.x < 0 || r.y < 0 || r.x + r.w > window.x || r.y + r.h > window.y || r.w < button.w * 0.9f ||
            r.h < button.h * 0.9f)
            faults.push_back(b->object().Path() + ": its focus ring (" + std::to_string(r.x) + ", " +
                             std::to_string(r.y) + ", " + std::to_string(r.w) + " x " + std::to_string(r.h) +
                             ") runs off the screen or does not go round its button");
    }
    ui.SetScreen(before);
    return faults;
}

}  // namespace prueba

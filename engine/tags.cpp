// SPDX-License-Identifier: MIT
#include "engine/tags.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/view.h"

namespace engine {

namespace {

// The bold face's advances, in ems, for the printable ASCII letters and signs.
constexpr std::array<float, 95> kAdvance = {
    0.348f, 0.438f, 0.521f, 0.838f, 0.696f, 1.002f, 0.872f, 0.306f, 0.457f, 0.457f, 0.523f, 0.838f,  //  !"#$%&'()*+
    0.380f, 0.415f, 0.380f, 0.365f, 0.696f, 0.696f, 0.696f, 0.696f, 0.696f, 0.696f, 0.696f, 0.696f,  // ,-./01234567
    0.696f, 0.696f, 0.400f, 0.400f, 0.838f, 0.838f, 0.838f, 0.580f, 1.000f, 0.774f, 0.762f, 0.734f,  // 89:;<=>?@ABC
    0.830f, 0.683f, 0.683f, 0.821f, 0.837f, 0.372f, 0.372f, 0.775f, 0.637f, 0.995f, 0.837f, 0.850f,  // DEFGHIJKLMNO
    0.733f, 0.850f, 0.770f, 0.720f, 0.682f, 0.812f, 0.774f, 1.103f, 0.771f, 0.724f, 0.725f, 0.457f,  // PQRSTUVWXYZ[
    0.365f, 0.457f, 0.838f, 0.500f, 0.500f, 0.675f, 0.716f, 0.593f, 0.716f, 0.678f, 0.435f, 0.716f,  // \]^_`abcdefg
    0.712f, 0.343f, 0.343f, 0.665f, 0.343f, 1.042f, 0.712f, 0.687f, 0.716f, 0.716f, 0.493f, 0.595f,  // hijklmnopqrs
    0.478f, 0.712f, 0.652f, 0.924f, 0.645f, 0.652f, 0.582f, 0.712f, 0.365f, 0.712f, 0.838f,          // tuvwxyz{|}~
};
// A Latin-1 letter (á, Ñ, ü, ...) is as wide as the letter it is made on; any other sign is
// taken as a wide one, the ellipsis as a whole em.
constexpr std::string_view kLatinBase = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
constexpr float kOtherAdvance = 0.84f, kEllipsisAdvance = 1.0f;
// A name's letters are drawn as a label's are: a face of 1.1 times the letters' height, whose
// line (ascent and descent) is 1.164 ems.
constexpr float kFaceOfLetters = 1.1f, kEmsPerLine = 1.164f;
// A little more than the face measures, so that the drawn name always fits its plate.
constexpr float kMargin = 1.04f;
// The plate round the letters, in letter heights.
constexpr float kPlateHeight = 1.6f, kPlateSides = 0.3f, kGap = 0.15f;
const std::string kEllipsis = "\u2026";

// The code point at `i`, moving `i` past it; a broken sequence reads as one unknown letter.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = c & (0x3Fu >> more);
    for (int k = 0; k < more && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

float Advance(std::uint32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return kAdvance[cp - 0x20];
    if (cp >= 0xC0 && cp <= 0xFF) return kAdvance[static_cast<std::size_t>(kLatinBase[cp - 0xC0] - 0x20)];
    return cp == 0x2026 ? kEllipsisAdvance : kOtherAdvance;
}

float Fade(float value, float gone, float whole) {
    return std::clamp((value - gone) / (whole - gone), 0.0f, 1.0f);
}

ScreenBox Plate(const TagSight& s, float textWidth, float pixels) {
    ScreenBox b;
    b.w = textWidth + 2 * kPlateSides * pixels;
    b.h = kPlateHeight * pixels;
    b.x = s.point.x - b.w / 2;
    // A rival's name stands on its place; the player's hangs from it.
    b.y = s.own ? s.point.y : s.point.y - b.h;
    return b;
}

// Into the window, when it fits there at all.
ScreenBox Inside(ScreenBox b, Vec2 window) {
    b.x = std::clamp(b.x, 0.0f, std::max(window.x - b.w, 0.0f));
    b.y = std::clamp(b.y, 0.0f, std::max(window.y - b.h, 0.0f));
    return b;
}

// Where a plate may go, best first: a rival's where it stands, then stacked over the names
// already there, then under them; the player's under its car, lower, or beside it, never
// higher, where the lane ahead is.
template <typename Try>
bool FindRoom(const TagSight& s, ScreenBox first, Try&& fits, ScreenBox& found) {
    const float stepY = first.h * (1 + kGap), stepX = first.w + first.h * kGap;
    struct Step {
        float across, down;
    };
    static constexpr Step kRival[] = {{0, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -4}, {0, -5}, {0, 1}, {0, 2}, {0, 3}};
    static constexpr Step kOwn[] = {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {0, 2}};
    auto attempt = [&](const Step* steps, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            ScreenBox b = first;
            b.x += steps[i].across * stepX;
            b.y += steps[i].down * stepY;
            if (fits(b)) {
                found = b;
                return true;
            }
        }
        return false;
    };
    return s.own ? attempt(kOwn, std::size(kOwn)) : attempt(kRival, std::size(kRival));
}

}  // namespace

bool ScreenBox::Overlaps(const ScreenBox& o) const {
    return std::min(x + w, o.x + o.w) > std::max(x, o.x) && std::min(y + h, o.y + o.h) > std::max(y, o.y);
}

bool ScreenBox::Within(Vec2 window) const {
    return x >= 0 && y >= 0 && x + w <= window.x && y + h <= window.y;
}

TagLimits TagLimitsFor(float hudScale) {
    TagLimits l;
    l.largest = 30 * hudScale;
    l.smallest = std::min(std::max(16 * hudScale, 12.0f), l.largest);
    l.own = std::max(22 * hudScale, l.smallest);
    return l;
}

float TagTextWidth(std::string_view text, float pixels) {
    float ems = 0;
    for (std::size_t i = 0; i < text.size();) ems += Advance(NextCodePoint(text, i));
    return ems * pixels * kFaceOfLetters / kEmsPerLine * kMargin;
}

namespace {

// ShortenToWidth into `shown`, whose room is kept for the next name.
void ShortenInto(const std::string& text, float width, float pixels, std::string& shown) {
    if (TagTextWidth(text, pixels) <= width) {
        shown.assign(text);
        return;
    }
    const float room = width - TagTextWidth(kEllipsis, pixels);
    std::size_t keep = 0;
    float used = 0;
    for (std::size_t i = 0; i < text.size();) {
        used += Advance(NextCodePoint(text, i)) * pixels * kFaceOfLetters / kEmsPerLine * kMargin;
        if (used > room) break;
        keep = i;
    }
    // No space before the ellipsis: "Príncipe…", never "Príncipe …".
    while (keep > 0 && text[keep - 1] == ' ') --keep;
    shown.assign(text, 0, keep);
    shown += kEllipsis;
}

// LayOutTags into `placed`, whose first names it returns the count of; the names past them
// are kept for their room.
std::size_t LayOutInto(const std::vector<TagSight>& sights, const HudBoxes& hud, Vec2 window, const TagLimits& limits,
                       std::vector<const TagSight*>& order, std::vector<TagPlace>& placed) {
    // The player's own first, then the nearest: the names that matter most keep their places.
    order.clear();
    for (const TagSight& s : sights) order.push_back(&s);
    // Names as near as each other keep the scene's order, as a stable sort would keep them,
    // without the buffer one takes.
    std::sort(order.begin(), order.end(), [](const TagSight* a, const TagSight* b) {
        if (a->own != b->own) return a->own;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a < b;
    });
    std::size_t count = 0;
    for (const TagSight* s : order) {
        if (!s->label || s->depth > kTagFarthest) continue;
        // Its own name is the player's whatever the camera does; a rival's fades out as it
        // comes close to the camera and as it falls behind the player.
        const float alpha =
            s->own ? 1 : Fade(s->depth, kTagFadeNear, kTagFadeFar) * Fade(-s->behind, -kTagFadeBehind, 0);
        if (alpha <= 0.01f) continue;
        const float pixels = std::clamp(s->pixels, limits.smallest, s->own ? limits.own : limits.largest);
        if (count == placed.size()) placed.emplace_back();
        TagPlace& t = placed[count];
        t.label = s->label;
        t.pixels = pixels;
        t.alpha = alpha;
        ShortenInto(s->label->text, kTagWidest * pixels, pixels, t.shown);
        const ScreenBox first = Inside(Plate(*s, TagTextWidth(t.shown, pixels), pixels), window);
        auto fits = [&](const ScreenBox& b) {
            if (!b.Within(window)) return false;
            for (const ScreenBox& w : hud.widgets)
                if (b.Overlaps(w)) return false;
            if (!s->own)
                for (const ScreenBox& w : hud.spaces)
                    if (b.Overlaps(w)) return false;
            for (std::size_t i = 0; i < count; ++i)
                if (b.Overlaps(placed[i].box)) return false;
            return true;
        };
        if (FindRoom(*s, first, fits, t.box)) ++count;
    }
    // Drawn far first, so that near names lie on top; the player's last.
    std::reverse(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

}  // namespace

std::string ShortenToWidth(const std::string& text, float width, float pixels) {
    std::string shown;
    ShortenInto(text, width, pixels, shown);
    return shown;
}

std::vector<TagPlace> LayOutTags(const std::vector<TagSight>& sights, const HudBoxes& hud, Vec2 window,
                                 const TagLimits& limits) {
    std::vector<const TagSight*> order;
    std::vector<TagPlace> placed;
    placed.resize(LayOutInto(sights, hud, window, limits, order, placed));
    return placed;
}

HudBoxes HudBoxesOf(const Ui& ui) {
    HudBoxes hud;
    HudBoxesInto(ui, hud);
    return hud;
}

void HudBoxesInto(const Ui& ui, HudBoxes& hud) {
    const Vec2 screen = ui.screen();
    hud.widgets.clear();
    hud.spaces.clear();
    auto walk = [&](auto&& self, const Object& o) -> void {
        if (!o.activeInHierarchy()) return;
        const auto* image = o.GetComponent<Image>();
        const auto* label = o.GetComponent<Label>();
        const bool draws = o.tag() == kKeptClear || (image && image->enabled() && image->color.a > 0.01f) ||
            (label && label->enabled());
        if (draws && !o.GetComponent<Canvas>()) {
            const Rect r = ui.ScreenRect(o);
            // A backdrop over the whole window lies under everything, names too.
            if (r.w < screen.x - 1 || r.h < screen.y - 1)
                (o.tag() == kKeptClear ? hud.spaces : hud.widgets).push_back({r.x, screen.y - (r.y + r.h), r.w, r.h});
        }
        for (const Object* c : o.children()) self(self, *c);
    };
    for (const Canvas* canvas : ui.Canvases()) walk(walk, canvas->object());
}

float HudScale(const Ui& ui) {
    const std::vector<Canvas*>& canvases = ui.Canvases();
    return canvases.empty() ? ui.screen().y / 1080 : canvases.front()->ScaleFor(ui.screen());
}

std::vector<TagPlace> TagsInView(Engine& engine, Vec2 window) {
    TagLayout layout;
    const std::span<const TagPlace> tags = TagsInView(engine, window, layout);
    return {tags.begin(), tags.end()};
}

std::span<const TagPlace> TagsInView(Engine& engine, Vec2 window, TagLayout& layout) {
    Ui& ui = engine.ui();
    const Vec2 before = ui.screen();
    ui.SetScreen(window);
    const CameraView view = ViewOf(Camera::Main(engine), window);
    // The car a name belongs to is its object's parent.
    auto carOf = [](const Object& o) { return o.parent() ? o.parent()->position() : o.position(); };
    const Object* player = nullptr;
    engine.ForEachObject([&](Object* o) {
        const auto* l = o->activeInHierarchy() ? o->GetComponent<Label3D>() : nullptr;
        if (l && l->enabled() && l->own) player = o;
        return player != nullptr;
    });
    // Behind the player is measured along the road as the camera looks down it.
    Vec3 along{view.forward.x, 0, view.forward.z};
    if (const float n = Length(along); n > 1e-4f) along = along * (1 / n);
    std::vector<TagSight>& sights = layout.sights;
    sights.clear();
    engine.ForEachObject([&](Object* o) {
        if (!o->activeInHierarchy()) return false;
        const auto* l = o->GetComponent<Label3D>();
        if (!l || !l->enabled() || l->text.empty()) return false;
        TagSight s;
        s.label = l;
        s.own = l->own;
        if (!view.Project(o->position(), s.point, s.depth)) return false;
        s.pixels = l->size * view.pixelsPerUnitAtOneMetre / s.depth;
        if (player && !s.own) s.behind = Dot(carOf(*player) - carOf(*o), along);
        sights.push_back(s);
        return false;
    });
    HudBoxesInto(ui, layout.hud);
    const std::size_t count =
        LayOutInto(sights, layout.hud, window, TagLimitsFor(HudScale(ui)), layout.order, layout.placed);
    ui.SetScreen(before);
    return {layout.placed.data(), count};
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "platform/desktop/sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/desktop/car_picture.h"
#include "platform/desktop/imgui_gl.h"

namespace platform::desktop {

namespace {

// Turns a sprite name, a pixel rectangle and a tint into primitives appended to an ImGui draw
// list. DrawSprite matches the name: panels, the side-view car and the wedge work on the rectangle
// itself, while icons are laid out in a centred Square and handed to a helper or drawn inline.
// Colours pass through Mix, so the tint scales them. Curved and rounded parts mostly go through
// FillEllipse and FillRounded, which write vertices directly and need their reserved counts to
// match what they write. Later primitives cover earlier ones, so the order of calls within a
// picture is part of its design.
constexpr float kPi = 3.14159265f;

ImU32 Mix(engine::Color own, engine::Color tint) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(own.r * tint.r, own.g * tint.g, own.b * tint.b, std::clamp(own.a * tint.a, 0.0f, 1.0f)));
}

// An icon's unit square (0..1, y down) placed in the middle of the rectangle.
struct Square {
    ImVec2 origin;
    float side;
    // Two arguments map a point and one maps a length, which must not have the origin added. In a
    // 100x60 rectangle at (0, 0) the side is 60 and the origin (20, 0), so the point (0.5, 0.5)
    // lands at (50, 30) while the length 0.5 is 30.
    ImVec2 operator()(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
    float operator()(float len) const { return len * side; }
};

// The points must outline a convex shape in order; a concave picture has to be split into convex
// pieces first, as Bolt does. PathFillConvex also empties the path, leaving it ready for the next
// shape.
template <std::size_t N>
void Polygon(ImDrawList* l, const Square& s, const std::array<ImVec2, N>& pts, ImU32 col) {
    for (const ImVec2& p : pts) l->PathLineTo(s(p.x, p.y));
    l->PathFillConvex(col);
}

// The own colour for parts that take the tint unchanged.
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGold{1.0f, 0.78f, 0.16f, 1};

void Coin(ImDrawList* l, const Square& s, engine::Color t) {
    const ImVec2 c = s(0.5f, 0.5f);
    const ImU32 rim = Mix({0.86f, 0.6f, 0.08f, 1}, t);
    FillEllipse(l, c, s(0.48f), s(0.48f), Mix({0.8f, 0.52f, 0.06f, 1}, t));
    FillEllipse(l, c, s(0.42f), s(0.42f), Mix(kGold, t));
    FillEllipse(l, c, s(0.325f), s(0.325f), rim);  // the inner ring: a rim disc under a gold one
    FillEllipse(l, c, s(0.275f), s(0.275f), Mix(kGold, t));
    FillRounded(l, s(0.45f, 0.3f), s(0.55f, 0.7f), rim, s(0.03f));
    // With y down, angles grow clockwise on the screen, so 1.1 pi to 1.45 pi (198 to 261 degrees)
    // puts the highlight at the coin's upper left.
    l->PathArcTo(c, s(0.36f), kPi * 1.1f, kPi * 1.45f, 10);
    l->PathStroke(Mix({1, 1, 0.9f, 0.7f}, t), 0, s(0.05f));
}

void Shield(ImDrawList* l, const Square& s, engine::Color t) {
    const std::array<ImVec2, 8> outer{{{0.5f, 0.04f},
                                       {0.9f, 0.16f},
                                       {0.88f, 0.5f},
                                       {0.76f, 0.76f},
                                       {0.5f, 0.97f},
                                       {0.24f, 0.76f},
                                       {0.12f, 0.5f},
                                       {0.1f, 0.16f}}};
    Polygon(l, s, outer, Mix({0.12f, 0.42f, 0.86f, 1}, t));
    std::array<ImVec2, 8> inner;
    for (std::size_t i = 0; i < outer.size(); ++i)
        inner[i] = {0.5f + (outer[i].x - 0.5f) * 0.72f, 0.5f + (outer[i].y - 0.5f) * 0.72f};
    Polygon(l, s, inner, Mix({0.4f, 0.74f, 1.0f, 1}, t));
    l->AddRectFilled(s(0.46f, 0.24f), s(0.54f, 0.76f), Mix({1, 1, 1, 0.85f}, t));
    l->AddRectFilled(s(0.3f, 0.4f), s(0.7f, 0.48f), Mix({1, 1, 1, 0.85f}, t));
}

// The zigzag is concave as a whole, so it is drawn as two convex quads that share the edge from
// (0.53, 0.42) to (0.47, 0.56). Moving either of those points in one quad alone would open a gap
// or an overlap.
void Bolt(ImDrawList* l, const Square& s, engine::Color t) {
    const ImU32 c = Mix({1.0f, 0.86f, 0.12f, 1}, t);
    Polygon(l, s, std::array<ImVec2, 4>{{{0.62f, 0.0f}, {0.2f, 0.56f}, {0.47f, 0.56f}, {0.53f, 0.42f}}}, c);
    Polygon(l, s, std::array<ImVec2, 4>{{{0.53f, 0.42f}, {0.47f, 0.56f}, {0.36f, 1.0f}, {0.8f, 0.42f}}}, c);
}

void Star(ImDrawList* l, const Square& s, engine::Color t) {
    const ImU32 c = Mix(kGold, t);
    ImVec2 outer[5], inner[5];
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, straight up with y down, and steps by 72; each notch sits 36
        // degrees after its tip. The centre is at 0.53 rather than 0.5 because the lower tips
        // reach only about 0.405 below it while the top one reaches 0.5 above.
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        const float b = a + kPi / 5;
        outer[i] = s(0.5f + 0.5f * std::cos(a), 0.53f + 0.5f * std::sin(a));
        inner[i] = s(0.5f + 0.2f * std::cos(b), 0.53f + 0.2f * std::sin(b));
    }
    // A star is concave, so the notches form a convex pentagon and each tip is a separate triangle
    // on one of its sides.
    for (int i = 0; i < 5; ++i) l->PathLineTo(inner[i]);
    l->PathFillConvex(c);
    // The notch before tip i is i - 1, written as (i + 4) % 5 so that tip 0 wraps to notch 4
    // instead of a negative index.
    for (int i = 0; i < 5; ++i) l->AddTriangleFilled(inner[(i + 4) % 5], outer[i], inner[i], c);
}

void Lock(ImDrawList* l, const Square& s, engine::Color t) {
    // The upper half circle, from left to right. It comes before the body because its ends at y
    // 0.46 must lie under the body, whose top is at 0.44.
    l->PathArcTo(s(0.5f, 0.46f), s(0.2f), kPi, 2 * kPi, 16);
    l->PathStroke(Mix({0.75f, 0.76f, 0.8f, 1}, t), 0, s(0.09f));
    FillRounded(l, s(0.2f, 0.44f), s(0.8f, 0.92f), Mix({0.95f, 0.75f, 0.2f, 1}, t), s(0.08f));
    FillEllipse(l, s(0.5f, 0.62f), s(0.07f), s(0.07f), Mix({0.3f, 0.2f, 0.05f, 1}, t));
    l->AddRectFilled(s(0.47f, 0.63f), s(0.53f, 0.8f), Mix({0.3f, 0.2f, 0.05f, 1}, t));
}

void Arrow(ImDrawList* l, const Square& s, engine::Color t, bool left) {
    // Coordinates are written for the left arrow and mirrored for the right one.
    auto x = [left](float v) { return left ? v : 1 - v; };
    const ImU32 c = Mix(kWhite, t);
    l->AddTriangleFilled(s(x(0.1f), 0.5f), s(x(0.52f), 0.14f), s(x(0.52f), 0.86f), c);
    // Mirroring swaps the shaft's ends: for the right arrow 0.48 and 0.9 become 0.52 and 0.1.
    // Without min and max the width would be negative and FillRounded would draw nothing.
    FillRounded(l, s(std::min(x(0.48f), x(0.9f)), 0.38f), s(std::max(x(0.48f), x(0.9f)), 0.62f), c, s(0.04f));
}

void Flag(ImDrawList* l, const Square& s, engine::Color t) {
    FillRounded(l, s(0.14f, 0.08f), s(0.21f, 0.96f), Mix({0.55f, 0.55f, 0.6f, 1}, t), s(0.02f));
    constexpr int cols = 4, rows = 3;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The cloth starts at the pole's right edge, 0.21, and four columns of 0.17 take it to
            // 0.89; three rows of 0.15 run from 0.1 to 0.55.
            const float x0 = 0.21f + 0.17f * static_cast<float>(c), y0 = 0.1f + 0.15f * static_cast<float>(r);
            const engine::Color own = (r + c) % 2 ? engine::Color{0.08f, 0.08f, 0.08f, 1} : kWhite;
            l->AddRectFilled(s(x0, y0), s(x0 + 0.17f, y0 + 0.15f), Mix(own, t));
        }
}

void Gear(ImDrawList* l, const Square& s, engine::Color t) {
    const ImU32 c = Mix(kWhite, t);
    const ImVec2 m = s(0.5f, 0.5f);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        // d points outwards along the tooth and p across it, so the quad's corners are steps along
        // the two, with half-widths narrowing from 0.1 at the root to 0.07 at the tip.
        const ImVec2 d{std::cos(a), std::sin(a)}, p{-d.y, d.x};
        const float r0 = s(0.26f), r1 = s(0.48f), w0 = s(0.1f), w1 = s(0.07f);
        l->AddQuadFilled({m.x + d.x * r0 - p.x * w0, m.y + d.y * r0 - p.y * w0},
                         {m.x + d.x * r1 - p.x * w1, m.y + d.y * r1 - p.y * w1},
                         {m.x + d.x * r1 + p.x * w1, m.y + d.y * r1 + p.y * w1},
                         {m.x + d.x * r0 + p.x * w0, m.y + d.y * r0 + p.y * w0}, c);
    }
    // A stroke 0.15 wide on radius 0.25 covers 0.175 to 0.325, so it overlaps the tooth roots at
    // 0.26 and leaves the hub open to whatever is behind.
    l->AddCircle(m, s(0.25f), c, 32, s(0.15f));
}

void Cart(ImDrawList* l, const Square& s, engine::Color t) {
    const ImU32 c = Mix(kWhite, t);
    Polygon(l, s, std::array<ImVec2, 4>{{{0.27f, 0.28f}, {0.92f, 0.28f}, {0.82f, 0.64f}, {0.36f, 0.64f}}}, c);
    const ImVec2 handle[3] = {s(0.06f, 0.16f), s(0.22f, 0.16f), s(0.37f, 0.66f)};
    l->AddPolyline(handle, 3, c, 0, s(0.07f));
    l->AddLine(s(0.37f, 0.7f), s(0.84f, 0.7f), c, s(0.05f));
    FillEllipse(l, s(0.42f, 0.84f), s(0.08f), s(0.08f), c);
    FillEllipse(l, s(0.78f, 0.84f), s(0.08f), s(0.08f), c);
}

// A car seen from the side, nose to the right, twice and a bit as long as it is high:
// the tint is its paint; its glass, tyres and lamps keep their own colours.
void Car(ImDrawList* l, ImVec2 min, ImVec2 max, engine::Color t) {
    const float w = max.x - min.x, h = max.y - min.y;
    // The largest 2.2:1 box that fits, centred: a 300x100 rectangle gives 220x100 starting 40
    // pixels in, and a 100x60 one gives 100 by about 45.
    const float cw = std::min(w, h * 2.2f), ch = cw / 2.2f;
    const ImVec2 o{min.x + (w - cw) / 2, min.y + (h - ch) / 2};
    auto p = [&](float x, float y) { return ImVec2{o.x + x * cw, o.y + y * ch}; };
    // Carries only the tint's alpha, so glass, tyres and lamps fade with the car without taking
    // its paint colour.
    const engine::Color own{1, 1, 1, t.a};
    const ImU32 paint = Mix(kWhite, t);
    const ImU32 glass = Mix({0.12f, 0.18f, 0.28f, 1}, own);
    // Without the fill's soft fringe: the renderer's fan rewriting takes a four-cornered
    // polygon's fringe for part of its fan and shades half the shape into it.
    auto shape = [&](std::initializer_list<ImVec2> corners, ImU32 colour) {
        // The flags belong to the whole list, so they are put back after the fill; otherwise later
        // shapes in it would lose their smoothing too.
        const ImDrawListFlags flags = l->Flags;
        l->Flags &= ~ImDrawListFlags_AntiAliasedFill;
        for (const ImVec2& c : corners) l->PathLineTo(p(c.x, c.y));
        l->PathFillConvex(colour);
        l->Flags = flags;
    };
    shape({{0.24f, 0.48f}, {0.36f, 0.14f}, {0.66f, 0.14f}, {0.82f, 0.48f}}, paint);  // the cabin
    // Drawn over the cabin's lower edge, which reaches 0.48 while the body begins at 0.44, so the
    // two join without a gap. The windows follow, since they must lie on top of both.
    FillRounded(l, p(0.02f, 0.44f), p(0.98f, 0.8f), paint, ch * 0.12f);
    shape({{0.3f, 0.46f}, {0.39f, 0.21f}, {0.5f, 0.21f}, {0.5f, 0.46f}}, glass);
    shape({{0.53f, 0.46f}, {0.53f, 0.21f}, {0.64f, 0.21f}, {0.76f, 0.46f}}, glass);
    l->AddRectFilled(p(0.1f, 0.55f), p(0.9f, 0.58f), Mix({1, 1, 1, 0.35f}, own));  // the shine along the side
    l->AddRectFilled(p(0.93f, 0.5f), p(0.98f, 0.6f), Mix({1.0f, 0.95f, 0.7f, 1}, own));
    l->AddRectFilled(p(0.02f, 0.5f), p(0.05f, 0.6f), Mix({0.95f, 0.1f, 0.06f, 1}, own));
    for (float x : {0.24f, 0.76f}) {
        FillEllipse(l, p(x, 0.8f), ch * 0.2f, ch * 0.2f, Mix({0.07f, 0.07f, 0.08f, 1}, own));
        FillEllipse(l, p(x, 0.8f), ch * 0.1f, ch * 0.1f, Mix({0.65f, 0.67f, 0.7f, 1}, own));
    }
}

}  // namespace

void FillEllipse(ImDrawList* l, ImVec2 c, float rx, float ry, ImU32 col) {
    if (rx <= 0 || ry <= 0) return;
    // One pixel more all round, so that the smoothed edge is not cut off.
    const float ex = (rx + 1) / rx, ey = (ry + 1) / ry;
    // The texture is set before reserving because PrimReserve adds its indices to the current draw
    // command, and a change of texture may start a new one. The 6 indices and 4 vertices are what
    // PrimRectUV writes.
    l->PushTextureID(PlainColour());
    l->PrimReserve(6, 4);
    l->PrimRectUV({c.x - rx - 1, c.y - ry - 1}, {c.x + rx + 1, c.y + ry + 1}, {-ex, -ey}, {ex, ey}, col);
    l->PopTextureID();
}

void FillRounded(ImDrawList* l, ImVec2 min, ImVec2 max, ImU32 col, float radius) {
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return;
    // The radius cannot exceed half the shorter side, so an oversized one gives a pill or a
    // circle. Below one pixel, zero and negative included, a plain rectangle is drawn, which also
    // keeps the division by r below away from zero.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    if (r < 1) {
        l->AddRectFilled(min, max, col);
        return;
    }
    // A 3x3 grid: four corner quads, four edges, the middle. Across a corner or an edge the
    // uv runs from 0 at the corner's centre line to 1 at the outline, a pixel inside the
    // outer lines; in the middle it is 0 (solid).
    const float e = (r + 1) / r;
    // For a box from 0 to 100 with r = 10 the lines are -1, 10, 90 and 101, and e is 1.1, so u
    // falls to 1 at x = 0, the true outline. When r is half the width, the two inner lines meet
    // and the middle column has no area.
    const float xs[4] = {min.x - 1, min.x + r, max.x - r, max.x + 1};
    const float ys[4] = {min.y - 1, min.y + r, max.y - r, max.y + 1};
    const float us[4] = {e, 0, 0, e};
    // The rim, eight quads round the middle, is smoothed; the middle is solid, drawn by the
    // list's own texture (SolidColour() in the widgets, the cheapest pixels).
    int quads = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) quads += (i != 1 || j != 1) && xs[i + 1] > xs[i] && ys[j + 1] > ys[j];
    l->PushTextureID(PlainColour());
    l->PrimReserve(quads * 6, 16);
    // Read after PrimReserve, which can restart the numbering when 16-bit indices run out, and
    // before the writes, since each PrimWriteVtx advances it.
    const auto base = static_cast<ImDrawIdx>(l->_VtxCurrentIdx);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) l->PrimWriteVtx({xs[i], ys[j]}, {us[i], us[j]}, col);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if ((i == 1 && j == 1) || !(xs[i + 1] > xs[i] && ys[j + 1] > ys[j])) continue;
            const auto a = static_cast<ImDrawIdx>(base + j * 4 + i);
            // With four vertices to a row, a, a + 1, a + 5 and a + 4 are the quad's corners going
            // round, split into two triangles along the diagonal from a to a + 5.
            for (int k : {0, 1, 5, 0, 5, 4}) l->PrimWriteIdx(static_cast<ImDrawIdx>(a + k));
        }
    l->PopTextureID();
    // Empty for a pill or a circle, where the rim quads already cover the whole shape. It is
    // reserved after the pop so that it goes into the command with the list's own texture.
    if (xs[2] > xs[1] && ys[2] > ys[1]) {
        l->PrimReserve(6, 4);
        l->PrimRectUV({xs[1], ys[1]}, {xs[2], ys[2]}, {0, 0}, {0, 0}, col);
    }
}

// Has to agree with the names DrawSprite handles, because DrawSprite returns this answer when it
// draws nothing. The names of the picture cars come from PictureCar, where a negative result means
// no match.
bool KnownSprite(std::string_view n) {
    static constexpr std::string_view names[] = {
        "",     "rounded", "circle", "check", "coin", "shield",  "bolt", "lock",  "pause",  "arrow-left", "arrow-right",
        "flag", "star",    "gear",   "cart",  "play", "outline", "car",  "wedge", "square", "triangle"};
    return std::find(std::begin(names), std::end(names), n) != std::end(names) || PictureCar(n) >= 0;
}

bool DrawSprite(ImDrawList* l, std::string_view sprite, ImVec2 min, ImVec2 max, engine::Color tint) {
    const float w = max.x - min.x, h = max.y - min.y;
    // An empty rectangle or an almost invisible tint draws nothing, but the caller still learns
    // whether the name is known.
    if (w <= 0 || h <= 0 || tint.a <= 0.002f) return KnownSprite(sprite);
    if (sprite.empty()) {
        l->AddRectFilled(min, max, Mix(kWhite, tint));
        return true;
    }
    if (sprite == "circle") {
        FillEllipse(l, {min.x + w / 2, min.y + h / 2}, w / 2, h / 2, Mix(kWhite, tint));
        return true;
    }
    if (sprite == "car") {
        Car(l, min, max, tint);
        return true;
    }
    if (const int car = PictureCar(sprite); car >= 0) {
        DrawCarPicture(l, car, min, max, tint);
        return true;
    }
    if (sprite == "wedge") {
        // What lies above a line rising at 45 degrees from the bottom-left corner.
        l->PathLineTo({min.x, max.y});
        l->PathLineTo(min);
        // In a box 40 wide and 100 high the line meets the right side at y 60, giving four
        // corners. In one 100 wide and 40 high it meets the top at x 40, giving a triangle.
        if (w <= h) {
            l->PathLineTo({max.x, min.y});
            l->PathLineTo({max.x, max.y - w});
        } else {
            l->PathLineTo({min.x + h, min.y});
        }
        l->PathFillConvex(Mix(kWhite, tint));
        return true;
    }
    const float side = std::min(w, h);
    // Icons from here on use the largest centred square; "outline" and the rounded fallback take
    // only its side, for their thickness and radius, and still fill the rectangle.
    const Square s{{min.x + (w - side) / 2, min.y + (h - side) / 2}, side};
    if (sprite == "check") {
        const ImVec2 pts[3] = {s(0.16f, 0.52f), s(0.4f, 0.76f), s(0.86f, 0.26f)};
        l->AddPolyline(pts, 3, Mix(kWhite, tint), 0, s(0.14f));
    } else if (sprite == "coin")
        Coin(l, s, tint);
    else if (sprite == "shield")
        Shield(l, s, tint);
    else if (sprite == "bolt")
        Bolt(l, s, tint);
    else if (sprite == "lock")
        Lock(l, s, tint);
    else if (sprite == "pause") {
        FillRounded(l, s(0.26f, 0.18f), s(0.42f, 0.82f), Mix(kWhite, tint), s(0.04f));
        FillRounded(l, s(0.58f, 0.18f), s(0.74f, 0.82f), Mix(kWhite, tint), s(0.04f));
    } else if (sprite == "arrow-left" || sprite == "arrow-right")
        Arrow(l, s, tint, sprite == "arrow-left");
    else if (sprite == "flag")
        Flag(l, s, tint);
    else if (sprite == "star")
        Star(l, s, tint);
    else if (sprite == "gear")
        Gear(l, s, tint);
    else if (sprite == "cart")
        Cart(l, s, tint);
    else if (sprite == "square")
        FillRounded(l, s(0.2f, 0.2f), s(0.8f, 0.8f), Mix(kWhite, tint), s(0.06f));
    else if (sprite == "triangle")
        l->AddTriangleFilled(s(0.5f, 0.14f), s(0.12f, 0.82f), s(0.88f, 0.82f), Mix(kWhite, tint));
    else if (sprite == "play")
        l->AddTriangleFilled(s(0.3f, 0.16f), s(0.3f, 0.84f), s(0.84f, 0.5f), Mix(kWhite, tint));
    else if (sprite == "outline") {
        // The edge of a rounded panel as wide as the rectangle, a frame laid over a tile.
        const float t = std::max(2.0f, side * 0.07f);
        // The stroke is centred on its path, so the path is moved in by half the thickness to keep
        // the frame inside the rectangle, and its radius shrinks by the same amount to match the
        // outer corner of "rounded". For a side of 100, t is 7 and the path's radius 22 - 3.5 =
        // 18.5.
        l->AddRect({min.x + t / 2, min.y + t / 2}, {max.x - t / 2, max.y - t / 2}, Mix(kWhite, tint),
                   std::max(std::min(side * 0.22f, 28.0f) - t / 2, 0.0f), 0, t);
    } else {
        // "rounded", and any name this front end does not know.
        FillRounded(l, min, max, Mix(kWhite, tint), std::min(side * 0.22f, 28.0f));
        return sprite == "rounded";
    }
    return true;
}

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
// How the widgets' shapes are handed to the rasteriser: a round shape keeps its corners
// and its area when its fan of slivers is laid out as a zigzag; discs and rounded panels
// are a few quads whose uv draws their outline.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/fonts.h"
#include "platform/desktop/imgui_gl.h"
#include "platform/desktop/sprites.h"

namespace {

using platform::desktop::DropOf;
using platform::desktop::ShadowedLetters;
using platform::desktop::UnfanIndices;

// A wheel of `n` corners round the origin, as ImGui lays down a filled circle: corner 0
// is the hub of a fan over corners 1..n-1 after it.
std::vector<ImVec2> Wheel(int n, float r) {
    std::vector<ImVec2> p;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

double Area(const std::vector<ImVec2>& p, const std::vector<ImDrawIdx>& idx, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; i += 3) {
        const ImVec2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

TEST(WidgetDraw, AFanBecomesAZigzagOverTheSameCornersAndArea) {
    const int n = 32;
    std::vector<ImVec2> points = Wheel(n, 100);
    // Two quads of a glyph first, then the fan, then one lone triangle: only the fan moves.
    points.insert(points.end(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {50, 50}, {60, 50}, {55, 60}});
    const ImDrawIdx q = n;
    std::vector<ImDrawIdx> in = {q, static_cast<ImDrawIdx>(q + 1), static_cast<ImDrawIdx>(q + 2),
                                 q, static_cast<ImDrawIdx>(q + 2), static_cast<ImDrawIdx>(q + 3)};
    for (int i = 2; i < n; ++i) in.insert(in.end(), {0, static_cast<ImDrawIdx>(i - 1), static_cast<ImDrawIdx>(i)});
    in.insert(in.end(), {static_cast<ImDrawIdx>(q + 4), static_cast<ImDrawIdx>(q + 5), static_cast<ImDrawIdx>(q + 6)});

    std::vector<ImDrawIdx> out = in;
    UnfanIndices(out.data(), static_cast<int>(out.size()));
    ASSERT_EQ(out.size(), in.size());
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 6, out.begin())) << "the glyph's quads stay";
    EXPECT_TRUE(std::equal(in.end() - 3, in.end(), out.end() - 3)) << "the lone triangle stays";

    const std::size_t from = 6, to = out.size() - 3;
    const double fan = Area(points, in, from, to);
    const double zigzag = Area(points, out, from, to);
    EXPECT_NEAR(zigzag, fan, fan * 1e-5) << "the zigzag covers the wheel once, as the fan did";
    std::vector<int> uses(n, 0);
    for (std::size_t i = from; i < to; ++i) {
        ASSERT_LT(out[i], n);
        ++uses[out[i]];
    }
    // In the fan corner 0 is in all 30 triangles; across the zigzag no corner is in more
    // than a few, so no block of pixels is crossed by many of them.
    for (int c = 0; c < n; ++c) {
        EXPECT_GT(uses[c], 0) << "corner " << c << " is left out";
        EXPECT_LE(uses[c], 3) << "corner " << c << " is a hub";
    }
}

// What the plain-colour shader would fill of the shapes in `list`: pixel area whose
// interpolated uv lies within a length of 1, sampled four times a pixel each way. A
// spot well inside two triangles (not on an edge they share) is counted in `twice`: it
// would be blended twice.
struct Filled {
    double area = 0;
    int twice = 0;
    int triangles = 0;
};

Filled Fill(const ImDrawList& list) {
    Filled f;
    const ImDrawVert* v = list.VtxBuffer.Data;
    const ImDrawIdx* idx = list.IdxBuffer.Data;
    f.triangles = list.IdxBuffer.Size / 3;
    const float step = 0.25f;
    for (float y = -10 + step / 2; y < 300; y += step)
        for (float x = -10 + step / 2; x < 300; x += step) {
            int hits = 0, deep = 0;
            bool in = false;
            for (int t = 0; t < f.triangles; ++t) {
                const ImDrawVert &a = v[idx[t * 3]], &b = v[idx[t * 3 + 1]], &c = v[idx[t * 3 + 2]];
                const float d = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
                if (std::abs(d) < 1e-9f) continue;
                const float l1 = ((b.pos.x - x) * (c.pos.y - y) - (c.pos.x - x) * (b.pos.y - y)) / d;
                const float l2 = ((c.pos.x - x) * (a.pos.y - y) - (a.pos.x - x) * (c.pos.y - y)) / d;
                const float l3 = 1 - l1 - l2;
                if (l1 < 0 || l2 < 0 || l3 < 0) continue;
                ++hits;
                deep += l1 > 1e-3f && l2 > 1e-3f && l3 > 1e-3f;
                if (hits > 1) continue;  // a shared edge is counted once
                const float u = l1 * a.uv.x + l2 * b.uv.x + l3 * c.uv.x, w = l1 * a.uv.y + l2 * b.uv.y + l3 * c.uv.y;
                in = in || u * u + w * w <= 1;
            }
            if (in) f.area += step * step;
            if (deep > 1) ++f.twice;
        }
    return f;
}

TEST(WidgetDraw, DiscsAndRoundedPanelsAreAFewQuadsThatDrawTheirOutline) {
    ImGui::CreateContext();
    const float pi = 3.14159265f;
    struct Case {
        const char* what;
        bool disc;
        ImVec2 min, max;
        float radius;
        double area;
        int mostTriangles;
    };
    const Case cases[] = {
        {"a disc", true, {20, 20}, {140, 140}, 0, pi * 60 * 60, 2},
        {"an ellipse", true, {10, 40}, {250, 100}, 0, pi * 120 * 30, 2},
        {"a panel", false, {15, 25}, {215, 125}, 18, 200.0 * 100 - (4 - pi) * 18 * 18, 18},
        {"a pill", false, {30, 30}, {230, 70}, 40, 200.0 * 40 - (4 - pi) * 20 * 20, 12},
        {"square corners", false, {30, 30}, {130, 80}, 0.5f, 100.0 * 50, 2},
    };
    for (const Case& c : cases) {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRect({-100, -100}, {1000, 1000});
        list.PushTextureID(platform::desktop::SolidColour());  // as the widgets draw
        if (c.disc)
            platform::desktop::FillEllipse(&list, {(c.min.x + c.max.x) / 2, (c.min.y + c.max.y) / 2},
                                           (c.max.x - c.min.x) / 2, (c.max.y - c.min.y) / 2, IM_COL32_WHITE);
        else
            platform::desktop::FillRounded(&list, c.min, c.max, IM_COL32_WHITE, c.radius);
        const Filled f = Fill(list);
        EXPECT_NEAR(f.area, c.area, c.area * 0.005) << c.what;
        EXPECT_EQ(f.twice, 0) << c.what << ": no spot is covered twice";
        EXPECT_LE(f.triangles, c.mostTriangles) << c.what;
        // The solid shader does not smooth: whatever carries an outline in its uv goes to
        // the smoothing one, or the corners come out square.
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.GetTexID() != platform::desktop::SolidColour()) continue;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const ImVec2 uv = list.VtxBuffer[list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]].uv;
                EXPECT_LT(uv.x * uv.x + uv.y * uv.y, 0.01f) << c.what << ": an outline drawn solid";
            }
        }
    }
    ImGui::DestroyContext();
}

// The nitro gauge's wedge: what lies above a 45 degree line from the bottom-left corner,
// in a tall rectangle (cut off by its right side) and in a wide one (by its top).
TEST(WidgetDraw, AWedgeFillsWhatLiesAboveItsRisingDiagonal) {
    ImGui::CreateContext();
    const struct Case {
        const char* what;
        ImVec2 min, max;
        double area;
    } cases[] = {
        {"tall", {20, 20}, {120, 200}, 100.0 * 180 - 100.0 * 100 / 2},
        {"square", {20, 20}, {170, 170}, 150.0 * 150 / 2},
        {"wide", {10, 40}, {250, 120}, 80.0 * 80 / 2},
    };
    for (const Case& c : cases) {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRect({-100, -100}, {1000, 1000});
        list.PushTextureID(platform::desktop::PlainColour());
        EXPECT_TRUE(platform::desktop::DrawSprite(&list, "wedge", c.min, c.max, {1, 1, 1, 1})) << c.what;
        const Filled f = Fill(list);
        EXPECT_NEAR(f.area, c.area, c.area * 0.005) << c.what;
        EXPECT_EQ(f.twice, 0) << c.what;
    }
    ImGui::DestroyContext();
}

// A shadowed word is one quad a glyph, stretched by the shadow's drop: the letter keeps
// its texels where they were (the uv follows the stretch), and both triangles end on the
// stretched lower right corner, which the shader reads the letter's own corner from.
TEST(WidgetDraw, AShadowedGlyphIsOneQuadStretchedOverItsShadow) {
    for (const ImVec2 drop : {ImVec2{1, 1}, ImVec2{0, 2}, ImVec2{2, 4}}) {
        EXPECT_EQ(DropOf(ShadowedLetters(static_cast<int>(drop.x), static_cast<int>(drop.y))).x, drop.x);
        EXPECT_EQ(DropOf(ShadowedLetters(static_cast<int>(drop.x), static_cast<int>(drop.y))).y, drop.y);
    }
    for (ImTextureID other : {platform::desktop::PlainColour(), platform::desktop::SolidColour(), ImTextureID{}}) {
        EXPECT_EQ(DropOf(other).x, 0);
        EXPECT_EQ(DropOf(other).y, 0);
    }

    ImGui::CreateContext();
    platform::desktop::Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect({0, 0}, {1000, 1000});
    ImFont* font = fonts.Pick(true, 37);
    list.PushTextureID(font->ContainerAtlas->TexID);
    list.AddText(font, 37, {100.4f, 50.7f}, IM_COL32_WHITE, "Meta 3/100");
    const std::vector<ImDrawVert> plain(list.VtxBuffer.begin(), list.VtxBuffer.end());
    ASSERT_EQ(plain.size() % 4, 0u);
    ASSERT_GE(plain.size(), 4u * 8);
    ASSERT_EQ(static_cast<std::size_t>(list.IdxBuffer.Size), plain.size() / 4 * 6);
    const ImVec2 drop{1, 2};
    platform::desktop::StretchOverShadow(list.VtxBuffer.begin(), list.VtxBuffer.end(), list.IdxBuffer.begin(), drop);

    for (std::size_t g = 0; g < plain.size(); g += 4) {
        SCOPED_TRACE(g / 4);
        const ImDrawVert* was = &plain[g];
        const ImDrawVert* now = &list.VtxBuffer[static_cast<int>(g)];
        const float x1 = std::max({was[0].pos.x, was[1].pos.x, was[2].pos.x, was[3].pos.x});
        const float y1 = std::max({was[0].pos.y, was[1].pos.y, was[2].pos.y, was[3].pos.y});
        for (int k = 0; k < 4; ++k) {
            const bool right = was[k].pos.x == x1, down = was[k].pos.y == y1;
            EXPECT_FLOAT_EQ(now[k].pos.x, was[k].pos.x + (right ? drop.x : 0));
            EXPECT_FLOAT_EQ(now[k].pos.y, was[k].pos.y + (down ? drop.y : 0));
        }
        // The uv runs on at the glyph's own slope: at the old corner it is the old corner's.
        const ImDrawVert &a = was[0], &c = was[2], &nc = now[2];
        const float slopeU = (c.uv.x - a.uv.x) / (c.pos.x - a.pos.x), slopeV = (c.uv.y - a.uv.y) / (c.pos.y - a.pos.y);
        EXPECT_NEAR(nc.uv.x, c.uv.x + slopeU * drop.x, 1e-6f);
        EXPECT_NEAR(nc.uv.y, c.uv.y + slopeV * drop.y, 1e-6f);
        // Both triangles end on the lower right corner and go round the same way.
        const ImDrawIdx* t = &list.IdxBuffer[static_cast<int>(g / 4 * 6)];
        double turn[2];
        for (int tri = 0; tri < 2; ++tri) {
            const ImDrawVert &p = list.VtxBuffer[t[tri * 3]], &q = list.VtxBuffer[t[tri * 3 + 1]],
                             &r = list.VtxBuffer[t[tri * 3 + 2]];
            EXPECT_EQ(t[tri * 3 + 2], static_cast<ImDrawIdx>(g + 2));
            turn[tri] = (q.pos.x - p.pos.x) * (r.pos.y - p.pos.y) - (r.pos.x - p.pos.x) * (q.pos.y - p.pos.y);
        }
        EXPECT_GT(turn[0] * turn[1], 0);
        std::set<ImDrawIdx> corners(t, t + 6);
        EXPECT_EQ(corners.size(), 4u) << "the two triangles still cover the whole quad";
    }
    ImGui::DestroyContext();
}

// A tile's picture of each car: its own shape, as large as the tile allows and inside it,
// and only for the showroom's nineteen cars.
TEST(WidgetDraw, EachShowroomCarHasAPictureOfItsOwnInsideItsTile) {
    ImGui::CreateContext();
    const ImVec2 min{20, 30}, max{142, 92};  // a wide window's tile, less its caption
    std::set<std::vector<float>> seen;
    for (int n = 0; n < 19; ++n) {
        const std::string name = "car:" + std::to_string(n);
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRect({-100, -100}, {1000, 1000});
        list.PushTextureID(platform::desktop::PlainColour());
        ASSERT_TRUE(platform::desktop::KnownSprite(name)) << name;
        ASSERT_TRUE(platform::desktop::DrawSprite(&list, name, min, max, {1, 1, 1, 1})) << name;
        ASSERT_GT(list.IdxBuffer.Size, 3 * 50) << name << ": a car is more than a few shapes";
        ImVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const ImDrawVert& v : list.VtxBuffer) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
        EXPECT_GE(lo.x, min.x - 0.01f) << name;
        EXPECT_GE(lo.y, min.y - 0.01f) << name;
        EXPECT_LE(hi.x, max.x + 0.01f) << name;
        EXPECT_LE(hi.y, max.y + 0.01f) << name;
        // As wide or as tall as the tile: it fills one of its sides.
        EXPECT_TRUE(hi.x - lo.x > (max.x - min.x) * 0.98f || hi.y - lo.y > (max.y - min.y) * 0.98f) << name;
        seen.insert({lo.x, lo.y, hi.x, hi.y, static_cast<float>(list.IdxBuffer.Size)});
    }
    EXPECT_EQ(seen.size(), 19u) << "every car looks like itself";
    for (const char* unknown : {"car:19", "car:-1", "car:", "car:1x"})
        EXPECT_FALSE(platform::desktop::KnownSprite(unknown)) << unknown;
    ImGui::DestroyContext();
}

}  // namespace

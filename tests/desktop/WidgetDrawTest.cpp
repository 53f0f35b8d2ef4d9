// How the widgets' shapes are handed to the rasteriser: a round shape keeps its corners
// and its area when its fan of slivers is laid out as a zigzag.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/imgui_gl.h"

namespace {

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
    std::vector<ImDrawIdx> in = {q, static_cast<ImDrawIdx>(q + 1), static_cast<ImDrawIdx>(q + 2), q,
                                 static_cast<ImDrawIdx>(q + 2), static_cast<ImDrawIdx>(q + 3)};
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

}  // namespace

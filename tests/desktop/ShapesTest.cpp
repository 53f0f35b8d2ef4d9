// SPDX-License-Identifier: MIT
// The shapes built in code: closed, facing outwards, inside their box, and the cars of
// the showroom told apart.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/shapes.h"

namespace {

using platform::desktop::BuildCar;
using platform::desktop::BuildShape;
using platform::desktop::kCarCount;
using platform::desktop::Mesh;
using platform::desktop::Shape;

glm::vec3 P(const platform::desktop::Vertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}
glm::vec3 N(const platform::desktop::Vertex& v) {
    return {v.normal[0], v.normal[1], v.normal[2]};
}

// Triangles whose corners go round against the way their normals point: drawn with back
// faces culled, they would vanish.
int InsideOut(const Mesh& m) {
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(P(b) - P(a), P(c) - P(a));
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, N(a) + N(b) + N(c)) <= 0) ++wrong;
    }
    return wrong;
}

void Bounds(const Mesh& m, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(1e9f);
    hi = glm::vec3(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, P(v));
        hi = glm::max(hi, P(v));
    }
}

std::vector<std::string> AllNames() {
    std::vector<std::string> names{"box",     "cylinder", "cone",    "sphere",      "plane",    "road",
                                   "itembox", "caja",     "flag",    "tree",        "building", "rock",
                                   "lamp",    "sign",     "barrier", "trafficcone", "conerow",  "barrel",
                                   "spikes",  "shield",   "smoke",   "flame",       "car:rival"};
    for (int i = 0; i < kCarCount; ++i) names.push_back("car:" + std::to_string(i));
    for (int i = 0; i < platform::desktop::kRivalCarCount; ++i) names.push_back("car:rival" + std::to_string(i));
    return names;
}

TEST(Shapes, EveryShapeIsWellFormedNearAndFar) {
    for (const std::string& name : AllNames())
        for (bool far : {false, true}) {
            SCOPED_TRACE(name + (far ? " (far)" : ""));
            const Shape s = BuildShape(name, far);
            ASSERT_TRUE(s.known);
            ASSERT_FALSE(s.mesh.indices.empty());
            ASSERT_EQ(s.mesh.indices.size() % 3, 0u);
            for (std::uint32_t i : s.mesh.indices) ASSERT_LT(i, s.mesh.vertices.size());
            for (const auto& v : s.mesh.vertices) ASSERT_NEAR(glm::length(N(v)), 1.0f, 1e-3f);
            EXPECT_EQ(InsideOut(s.mesh), 0);
            glm::vec3 lo, hi;
            Bounds(s.mesh, lo, hi);
            // The road's kerbs lie just outside its width and its paint on its top; everything
            // else fills its box.
            const bool road = name == "road";
            const float side = road ? 0.54f : 0.5f + 1e-4f;
            EXPECT_GE(lo.x, -side);
            EXPECT_LE(hi.x, side);
            EXPECT_GE(lo.y, -0.5f - 1e-4f);
            EXPECT_LE(hi.y, road ? 1.2f : 0.5f + 1e-4f);
            EXPECT_GE(lo.z, -0.5f - 1e-4f);
            EXPECT_LE(hi.z, 0.5f + 1e-4f);
        }
}

TEST(Shapes, FarBuildsArePlainerAndKeepTheirPlace) {
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        const Shape near = BuildShape(name), far = BuildShape(name, true);
        EXPECT_LE(far.mesh.indices.size(), near.mesh.indices.size());
        // Both are fitted alike: the far build may lose parts but is not stretched.
        glm::vec3 nlo, nhi, flo, fhi;
        Bounds(near.mesh, nlo, nhi);
        Bounds(far.mesh, flo, fhi);
        EXPECT_GE(flo.y, nlo.y - 0.06f);
        EXPECT_LE(fhi.y, nhi.y + 0.06f);
    }
}

TEST(Shapes, ABuildingsWallsCarryItsWindowsAndNothingElseDoes) {
    for (bool far : {false, true}) {
        SCOPED_TRACE(far ? "far" : "near");
        const Shape s = BuildShape("building", far);
        EXPECT_EQ(s.look, platform::desktop::Look::Windows);
        // Each side runs four windows across, 4k..4k+4 for side k, and the floors from
        // below the first row to above the eighth; roofs carry none.
        std::set<int> sides;
        for (const auto& v : s.mesh.vertices) {
            if (v.pattern[0] < 0) continue;
            EXPECT_LT(std::abs(N(v).y), 0.01f) << "only walls have windows";
            sides.insert(static_cast<int>(std::floor(v.pattern[0] / 4 + 0.01f)) % 4);
            EXPECT_TRUE(v.pattern[1] < 0 || v.pattern[1] > 8) << "a wall's corner is off the rows";
        }
        EXPECT_EQ(sides.size(), 4u) << "every side has its windows";
    }
}

TEST(Shapes, UnknownNamesStandInAsBoxes) {
    for (const char* name :
         {"dragon", "car:19", "car:-1", "car:", "car:3x", "", "car:rival5", "car:rival-1", "car:rivals"}) {
        SCOPED_TRACE(name);
        const Shape s = BuildShape(name);
        EXPECT_FALSE(s.known);
        EXPECT_EQ(s.mesh.indices.size(), BuildShape("box").mesh.indices.size());
    }
}

// Triangle count and height of the roof together tell the bodies apart.
std::size_t Outline(const Shape& car) {
    glm::vec3 lo, hi;
    Bounds(car.mesh, lo, hi);
    return car.mesh.indices.size() * 1000 + static_cast<std::size_t>((hi.y + 0.5f) * 500);
}

TEST(Shapes, TheNineteenCarsDifferInOutlineAndPaint) {
    std::set<std::size_t> outlines;
    std::vector<glm::vec3> paints;
    for (int i = 0; i < kCarCount; ++i) {
        const Shape car = BuildCar(i);
        EXPECT_TRUE(car.ownPaint);
        outlines.insert(Outline(car));
        paints.push_back({car.paint.r, car.paint.g, car.paint.b});
        EXPECT_STRNE(platform::desktop::CarName(i), "");
    }
    EXPECT_EQ(outlines.size(), static_cast<std::size_t>(kCarCount));
    for (int i = 0; i < kCarCount; ++i)
        for (int j = i + 1; j < kCarCount; ++j)
            EXPECT_GT(glm::length(paints[static_cast<std::size_t>(i)] - paints[static_cast<std::size_t>(j)]), 0.15f)
                << platform::desktop::CarName(i) << " and " << platform::desktop::CarName(j) << " look alike";
}

TEST(Shapes, NoRivalDrivesABodyOfTheShowroomOrAnotherRivals) {
    std::set<std::size_t> outlines;
    for (int i = 0; i < kCarCount; ++i) outlines.insert(Outline(BuildCar(i)));
    for (int i = 0; i < platform::desktop::kRivalCarCount; ++i) {
        EXPECT_TRUE(outlines.insert(Outline(platform::desktop::BuildRivalCar(i))).second)
            << "rival body " << i << " is not a body of its own";
    }
}

TEST(Shapes, TheLaneLinesCoverTheRoadAtEveryShift) {
    const engine::Vec3 size{9, 0.1f, 400};
    const Shape road = platform::desktop::BuildRoad(size);
    ASSERT_GT(road.period, 0);
    ASSERT_FALSE(road.moving.indices.empty());
    glm::vec3 lo, hi;
    Bounds(road.moving, lo, hi);
    // Shifted back by anything up to one period, the pattern still reaches the far end
    // and starts within one period of the near end.
    const float period = road.period / size.z;
    EXPECT_GE(hi.z - period, 0.5f - 6 / size.z);
    EXPECT_LE(lo.z, -0.5f + period + 1e-4f);
    // Four rows of dashes between five lanes, two rows of kerb blocks.
    std::set<int> rows;
    for (const auto& v : road.moving.vertices) rows.insert(static_cast<int>(std::lround(v.position[0] * size.x * 10)));
    EXPECT_EQ(rows.size(), 4u * 2 + 2u * 2);

    // Put nearest first, the lines can be cut at any distance: each triangle keeps its
    // corners, and the z where it starts never falls along the list.
    Mesh lines = road.moving;
    const std::vector<float> from = platform::desktop::NearestFirst(lines);
    ASSERT_EQ(from.size() * 3, lines.indices.size());
    std::multiset<std::array<std::uint32_t, 3>> before, after;
    for (std::size_t i = 0; i < lines.indices.size(); i += 3) {
        before.insert({road.moving.indices[i], road.moving.indices[i + 1], road.moving.indices[i + 2]});
        after.insert({lines.indices[i], lines.indices[i + 1], lines.indices[i + 2]});
        const float z = std::min({P(lines.vertices[lines.indices[i]]).z, P(lines.vertices[lines.indices[i + 1]]).z,
                                  P(lines.vertices[lines.indices[i + 2]]).z});
        EXPECT_EQ(from[i / 3], z);
        if (i > 0) { EXPECT_LE(from[i / 3 - 1], from[i / 3]); }
    }
    EXPECT_EQ(before, after);
}

// Up-facing and down-facing triangles of a mesh, in metres, that lie over the point
// (x, z) seen from above.
struct Over {
    std::vector<float> up, down;  // the heights of the faces there
};
Over FacesOver(const Mesh& m, engine::Vec3 size, float x, float z) {
    Over over;
    const glm::vec3 metres(size.x, size.y, size.z);
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = P(m.vertices[m.indices[i]]) * metres, b = P(m.vertices[m.indices[i + 1]]) * metres,
                        c = P(m.vertices[m.indices[i + 2]]) * metres;
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (std::abs(n.y) < 0.99f * glm::length(n)) continue;  // not level
        // Barycentric weights of (x, z) in the triangle's shadow on the ground.
        const glm::vec2 p{x, z}, pa{a.x, a.z}, pb{b.x, b.z}, pc{c.x, c.z};
        const float d = (pb.y - pc.y) * (pa.x - pc.x) + (pc.x - pb.x) * (pa.y - pc.y);
        const float wa = ((pb.y - pc.y) * (p.x - pc.x) + (pc.x - pb.x) * (p.y - pc.y)) / d;
        const float wb = ((pc.y - pa.y) * (p.x - pc.x) + (pa.x - pc.x) * (p.y - pc.y)) / d;
        if (wa < 0 || wb < 0 || wa + wb > 1) continue;
        (n.y > 0 ? over.up : over.down).push_back(a.y);
    }
    return over;
}

// Across the road and its kerbs, one level face is seen from above, never two over each
// other (shaded twice for one pixel) and never none (a crack): where the asphalt's top
// leaves room for the edge lines, each line is a box closed below that top, so nothing
// shows through.
TEST(Shapes, TheRoadIsOneLayerDeepAcrossItsLinesAndKerbs) {
    const engine::Vec3 size{9, 0.1f, 400};
    const Shape road = platform::desktop::BuildRoad(size);
    glm::vec3 lo, hi;
    Bounds(road.mesh, lo, hi);
    const float asphalt = size.y / 2, left = lo.x * size.x, right = hi.x * size.x;
    ASSERT_GT(right, size.x / 2);  // the kerbs stand outside the asphalt
    int open = 0;
    for (float x = left + 0.005f; x < right; x += 0.01f) {
        SCOPED_TRACE(x);
        const Over over = FacesOver(road.mesh, size, x, 3.3f);
        ASSERT_EQ(over.up.size(), 1u);
        if (std::abs(over.up[0] - asphalt) < 1e-4f) continue;
        ++open;
        EXPECT_GT(over.up[0], asphalt);
        ASSERT_FALSE(over.down.empty());
        EXPECT_LT(*std::min_element(over.down.begin(), over.down.end()), asphalt);
    }
    EXPECT_GT(open, 80) << "the edge lines and the kerbs stand on their own";
}

TEST(Shapes, GroundShadowsLieOnTheGroundAlongTheLight) {
    const glm::vec3 toSun = glm::normalize(glm::vec3(0.4f, 1, -0.5f));
    struct Case {
        glm::vec3 point;
        float ground;
    } cases[] = {{{0, 0, 0}, 0}, {{1, 2, 3}, 0}, {{-4, 10, 7}, 0.5f}, {{2, -0.3f, 1}, -0.3f}};
    for (const Case& c : cases) {
        const glm::vec3 s = glm::vec3(platform::desktop::GroundShadow(toSun, c.ground) * glm::vec4(c.point, 1));
        EXPECT_NEAR(s.y, c.ground, 1e-5f);
        // The point and its shadow are on one ray of light.
        const glm::vec3 d = c.point - s;
        EXPECT_NEAR(glm::length(glm::cross(d, toSun)), 0, 1e-4f);
    }
}

}  // namespace

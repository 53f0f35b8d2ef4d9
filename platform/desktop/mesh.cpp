// SPDX-License-Identifier: MIT
#include "platform/desktop/mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::desktop {

namespace {
// Builds triangle meshes from simple solids. The shapes come down to Add, which puts a corner
// through the top of the transform stack and stores it with the current colour, and Triangle,
// which orders three indices by the stored normals. Shapes with a size test grow the bounds before
// it, so a part skipped in the far build still counts. FitInto rescales the vertices gathered so
// far, so it comes after the last part; NearestFirst reorders the indices of a finished mesh.
constexpr float kPi = 3.14159265358979f;
glm::vec3 Pos(const Vertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}
glm::vec3 Nor(const Vertex& v) {
    return {v.normal[0], v.normal[1], v.normal[2]};
}
}  // namespace

void MeshBuilder::Push(const glm::mat4& m) {
    // Multiplying on the right makes m act first, within the space of the transforms already
    // pushed.
    stack_.push_back(stack_.back() * m);
}

void MeshBuilder::Pop() {
    // The identity at the bottom stays, so stack_.back() is valid even after one Pop too many.
    if (stack_.size() > 1) stack_.pop_back();
}

void MeshBuilder::Extend(glm::vec3 local) {
    const glm::vec3 p = glm::vec3(stack_.back() * glm::vec4(local, 1));
    lo_ = glm::min(lo_, p);
    hi_ = glm::max(hi_, p);
}

void MeshBuilder::ExtendBox(glm::vec3 lo, glm::vec3 hi) {
    // All eight corners are needed because a rotation can make any one of them the outermost. The
    // bits of i pick the sides: 5 is binary 101, giving hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) Extend({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
}

// Sorts triangle numbers, then copies the index triples in that order; the vertices stay put.
// Entry t of the result belongs to indices 3t to 3t + 2, so if the first 10 entries are within a
// distance, drawing 30 indices covers them.
std::vector<float> NearestFirst(Mesh& mesh) {
    const std::size_t triangles = mesh.indices.size() / 3;
    std::vector<float> from(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        const auto z = [&](std::size_t k) { return mesh.vertices[mesh.indices[t * 3 + k]].position[2]; };
        from[t] = std::min({z(0), z(1), z(2)});
    }
    std::vector<std::size_t> order(triangles);
    for (std::size_t t = 0; t < triangles; ++t) order[t] = t;
    // Stable, so triangles with equal z keep the order they were built in.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return from[x] < from[y]; });
    std::vector<std::uint32_t> indices;
    std::vector<float> sorted;
    indices.reserve(mesh.indices.size());
    sorted.reserve(triangles);
    for (std::size_t t : order) {
        indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                       mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
        sorted.push_back(from[t]);
    }
    mesh.indices = std::move(indices);
    return sorted;
}

std::uint32_t MeshBuilder::Add(glm::vec3 p, glm::vec3 n) {
    Extend(p);
    const glm::mat4& m = stack_.back();
    const glm::vec3 wp = glm::vec3(m * glm::vec4(p, 1));
    // The inverse transpose keeps normals square to a face that is scaled unevenly: doubling x
    // turns (1, 1, 0) into (0.5, 1, 0) before it is normalised.
    glm::vec3 wn = glm::transpose(glm::inverse(glm::mat3(m))) * n;
    const float len = glm::length(wn);
    wn = len > 0 ? wn / len : glm::vec3(0, 1, 0);
    Vertex v{};
    v.position[0] = wp.x;
    v.position[1] = wp.y;
    v.position[2] = wp.z;
    v.normal[0] = wn.x;
    v.normal[1] = wn.y;
    v.normal[2] = wn.z;
    v.color[0] = color_.r;
    v.color[1] = color_.g;
    v.color[2] = color_.b;
    v.paint = paint_;
    v.glow = glow_;
    // -1 means no windows; the patterned Quad overwrites it after Add returns.
    v.pattern[0] = v.pattern[1] = -1;
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// The cross product gives the side the corners wind towards, the summed normals the side wanted;
// if they disagree, two corners swap. This also covers a mirroring transform, which flips the
// winding but leaves the normals pointing outwards. Callers may pass the corners in either order,
// provided the normals are right.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& vs = mesh_.vertices;
    const glm::vec3 pa = Pos(vs[a]), pb = Pos(vs[b]), pc = Pos(vs[c]);
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    const glm::vec3 want = Nor(vs[a]) + Nor(vs[b]) + Nor(vs[c]);
    if (glm::dot(face, want) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    static const glm::vec2 none[4] = {glm::vec2(-1), glm::vec2(-1), glm::vec2(-1), glm::vec2(-1)};
    Quad(a, b, c, d, none);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec2 (&pattern)[4]) {
    // The cross product of the diagonals points to the side from which the corners run
    // counter-clockwise, and stays usable when two neighbouring corners coincide. A unit square
    // gives length 2, twice its area.
    glm::vec3 n = glm::cross(c - a, d - b);
    if (glm::length(n) < 1e-12f) return;  // a face squeezed to nothing
    n = glm::normalize(n);
    const auto i0 = Add(a, n), i1 = Add(b, n), i2 = Add(c, n), i3 = Add(d, n);
    // The four Add calls above run in order, so the corners have consecutive indices and i0 + k
    // reaches corner k.
    for (int k = 0; k < 4; ++k) {
        mesh_.vertices[i0 + k].pattern[0] = pattern[k].x;
        mesh_.vertices[i0 + k].pattern[1] = pattern[k].y;
    }
    // A corner pulled onto its neighbour leaves a triangle: the other half is dropped.
    if (glm::length(glm::cross(b - a, c - a)) > 1e-12f) Triangle(i0, i1, i2);
    if (glm::length(glm::cross(c - a, d - a)) > 1e-12f) Triangle(i0, i2, i3);
}

void MeshBuilder::Decal(glm::vec3 c, glm::vec3 n, glm::vec2 size) {
    // Two directions across the face, picked so that the corners go round the right way.
    const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // For a normal of +z this gives across along +x and along along +y, so size.x runs sideways
    // and size.y up.
    const glm::vec3 across = glm::normalize(glm::cross(up, n)) * (size.x * 0.5f);
    const glm::vec3 along = glm::normalize(glm::cross(n, across)) * (size.y * 0.5f);
    // A direction can point down an axis, as across does (-z) for a normal of +x, so min and max
    // sort the corners first.
    ExtendBox(glm::min(c - across - along, c + across + along), glm::max(c - across - along, c + across + along));
    if (Tiny({size.x, size.y, 0})) return;
    Quad(c - across - along, c + across - along, c + across + along, c - across + along);
}

void MeshBuilder::Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-12f) return;
    const glm::vec3 u = glm::normalize(n);
    // The three Add calls may run in any order, but each index still goes with its own corner.
    Triangle(Add(a, u), Add(b, u), Add(c, u));
}

// Quad takes each normal from the order of its corners, so the orders below are what turn the six
// faces outwards; reversing one would get that face culled.
void MeshBuilder::Hexa(const glm::vec3 (&c)[8]) {
    Quad(c[0], c[1], c[2], c[3]);  // bottom, seen from below
    Quad(c[4], c[7], c[6], c[5]);  // top
    Quad(c[0], c[4], c[5], c[1]);  // -z
    Quad(c[3], c[2], c[6], c[7]);  // +z
    Quad(c[0], c[3], c[7], c[4]);  // -x
    Quad(c[1], c[5], c[6], c[2]);  // +x
}

bool MeshBuilder::Tiny(glm::vec3 size) const {
    if (!far_) return false;
    const glm::mat3 m(stack_.back());
    // The column lengths of the matrix are the scales along the part's own axes, whatever its
    // rotation. A pole of 0.05 x 0.05 x 1 at scale 1 is kept, since its longest side is over 0.16.
    const glm::vec3 world(glm::length(m[0]) * size.x, glm::length(m[1]) * size.y, glm::length(m[2]) * size.z);
    return std::max({world.x, world.y, world.z}) < 0.16f;
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size, int slices, bool top) {
    ExtendBox(center - size * 0.5f, center + size * 0.5f);
    if (Tiny(size)) return;
    const glm::vec3 h = size * 0.5f, lo = center - h, hi = center + h;
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // A plain box is finished by Hexa; otherwise the other five faces are laid here and the top is
    // cut into strips or left out.
    if (slices <= 1 && top) return Hexa(c);
    Quad(c[0], c[1], c[2], c[3]);
    Quad(c[0], c[4], c[5], c[1]);
    Quad(c[3], c[2], c[6], c[7]);
    Quad(c[0], c[3], c[7], c[4]);
    Quad(c[1], c[5], c[6], c[2]);
    if (top) Strip({lo.x, lo.z}, {hi.x, hi.z}, hi.y, std::max(slices, 1));
}

// Neighbouring slices share a row of vertices, so 4 slices take 10 vertices and 8 triangles.
void MeshBuilder::Strip(glm::vec2 lo, glm::vec2 hi, float y, int slices) {
    const glm::vec3 n{0, 1, 0};
    std::uint32_t prevL = Add({lo.x, y, lo.y}, n), prevR = Add({hi.x, y, lo.y}, n);
    for (int i = 1; i <= slices; ++i) {
        const float z = lo.y + (hi.y - lo.y) * static_cast<float>(i) / static_cast<float>(slices);
        const std::uint32_t l = Add({lo.x, y, z}, n), r = Add({hi.x, y, z}, n);
        Triangle(prevL, l, r);
        Triangle(prevL, r, prevR);
        prevL = l;
        prevR = r;
    }
}

// There is no size test here, so a slab stays in the far build however small, and the bounds grow
// through Add.
void MeshBuilder::Slab(float xb, float xt, float y0, float y1, float z0, float z1, float t0, float t1, float cx) {
    const glm::vec3 c[8] = {{cx - xb, y0, z0}, {cx + xb, y0, z0}, {cx + xb, y0, z1}, {cx - xb, y0, z1},
                            {cx - xt, y1, t0}, {cx + xt, y1, t0}, {cx + xt, y1, t1}, {cx - xt, y1, t1}};
    Hexa(c);
}

void MeshBuilder::Cylinder(glm::vec3 base, float r0, float r1, float height, int segments, bool caps) {
    const float r = std::max(r0, r1);
    ExtendBox(base - glm::vec3(r, 0, r), base + glm::vec3(r, height, r));
    if (Tiny({2 * r, height, 2 * r})) return;
    segments = Sides(segments);
    // The side shares its vertices all round, with normals leaning by the slope so that
    // a cone shades smoothly; each cap is a fan with its own flat normal.
    const float slope = (r0 - r1) / height;
    const glm::vec3 top{0, height, 0};
    std::vector<std::uint32_t> bottomRing, topRing;
    for (int i = 0; i <= segments; ++i) {
        // The modulo brings the last vertex back to angle 0 exactly, so the ring closes without a
        // gap from rounding.
        const float a = 2 * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
        const glm::vec3 d{std::cos(a), 0, std::sin(a)};
        const glm::vec3 n = glm::normalize(d + glm::vec3(0, slope, 0));
        bottomRing.push_back(Add(base + d * r0, n));
        // A cone's 0 is a placeholder: topRing is read only when r1 > 0.
        topRing.push_back(r1 > 0 ? Add(base + top + d * r1, n) : 0);
    }
    for (int i = 0; i < segments; ++i) {
        const auto b0 = bottomRing[static_cast<std::size_t>(i)], b1 = bottomRing[static_cast<std::size_t>(i + 1)];
        if (r1 > 0) {
            const auto t0 = topRing[static_cast<std::size_t>(i)], t1 = topRing[static_cast<std::size_t>(i + 1)];
            Triangle(b0, b1, t1);
            Triangle(b0, t1, t0);
        } else {
            const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            // The tip has no single normal, so each side triangle gets its own tip vertex with the
            // normal of its middle angle.
            const glm::vec3 mid = glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a)));
            Triangle(b0, b1, Add(base + top, mid));
        }
    }
    if (!caps) return;
    // Both caps use the same corner order; Triangle turns each by its normal.
    auto fan = [&](glm::vec3 centre, float radius, glm::vec3 n) {
        const auto c = Add(centre, n);
        std::vector<std::uint32_t> ring;
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(Add(centre + glm::vec3(std::cos(a), 0, std::sin(a)) * radius, n));
        }
        for (int i = 0; i < segments; ++i)
            Triangle(c, ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % segments)]);
    };
    fan(base, r0, {0, -1, 0});
    if (r1 > 0) fan(base + top, r1, {0, 1, 0});
}

void MeshBuilder::CylinderX(glm::vec3 center, float radius, float width, int segments) {
    // The rotation acts first and lays y along -x, then the part moves to its place. Starting the
    // cylinder at -width / 2 puts its middle on the centre.
    Push(glm::translate(glm::mat4(1), center) * glm::rotate(glm::mat4(1), kPi / 2, glm::vec3(0, 0, 1)));
    Cylinder({0, -width / 2, 0}, radius, radius, width, segments);
    Pop();
}

void MeshBuilder::CylinderZ(glm::vec3 center, float radius, float depth, int segments) {
    // A quarter turn about x takes y onto +z.
    Push(glm::translate(glm::mat4(1), center) * glm::rotate(glm::mat4(1), kPi / 2, glm::vec3(1, 0, 0)));
    Cylinder({0, -depth / 2, 0}, radius, radius, depth, segments);
    Pop();
}

void MeshBuilder::Sphere(glm::vec3 center, glm::vec3 radii, int segments, int rings, float latFrom, float latTo) {
    // Only the y bounds follow the latitudes: for a dome from 0 to 90 the box starts at center.y.
    // In x and z it keeps the full radii even for a narrower cap.
    ExtendBox(center - radii * glm::vec3(1, -std::sin(glm::radians(latFrom)), 1),
              center + radii * glm::vec3(1, std::sin(glm::radians(latTo)), 1));
    if (Tiny(radii * 2.0f)) return;
    segments = Sides(segments);
    rings = far_ ? std::max(3, rings / 2) : rings;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float lat = glm::radians(latFrom + (latTo - latFrom) * static_cast<float>(r) / static_cast<float>(rings));
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 unit{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            // Dividing by the radii gives the ellipsoid's normal, so no radius may be zero. With
            // radii (2, 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0), steeper as the flatter
            // surface needs.
            Add(center + unit * radii, glm::normalize(unit / radii));
        }
    }
    // Each row repeats its first column at the end, hence segments + 1. With 8 segments, a at row
    // 1, column 2 is first + 11, and c, one row on, is first + 20.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
            // The rows at the poles squeeze to a point: skip those slivers.
            const auto& vs = mesh_.vertices;
            auto area = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
                return glm::length(glm::cross(Pos(vs[j]) - Pos(vs[i]), Pos(vs[k]) - Pos(vs[i])));
            };
            // At latitude -90 a and b coincide, so a-b-d is dropped and a-d-c kept; at +90 it is
            // the other way round.
            if (area(a, b, d) > 1e-10f) Triangle(a, b, d);
            if (area(a, d, c) > 1e-10f) Triangle(a, d, c);
        }
}

// With lo 2 and hi 6 on an axis, a vertex at 6 becomes (6 - 4) / 4 = 0.5. Bounds still reports the
// box in the old units afterwards.
void MeshBuilder::FitInto(glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 center = (lo + hi) * 0.5f;
    glm::vec3 extent = hi - lo;
    // A flat axis is divided by 1 instead of by nearly zero.
    for (int i = 0; i < 3; ++i)
        if (extent[i] <= 1e-6f) extent[i] = 1;
    for (Vertex& v : mesh_.vertices) {
        const glm::vec3 p = (Pos(v) - center) / extent;
        // A stretch bends the normals the other way.
        const glm::vec3 n = glm::normalize(Nor(v) * extent);
        for (int i = 0; i < 3; ++i) {
            v.position[i] = p[i];
            v.normal[i] = n[i];
        }
    }
}

}  // namespace platform::desktop

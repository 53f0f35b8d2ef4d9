#include "platform/desktop/mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform::desktop {

namespace {
constexpr float kPi = 3.14159265358979f;
glm::vec3 Pos(const Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
glm::vec3 Nor(const Vertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }
}  // namespace

void MeshBuilder::Push(const glm::mat4& m) { stack_.push_back(stack_.back() * m); }

void MeshBuilder::Pop() {
    if (stack_.size() > 1) stack_.pop_back();
}

std::uint32_t MeshBuilder::Add(glm::vec3 p, glm::vec3 n) {
    const glm::mat4& m = stack_.back();
    const glm::vec3 wp = glm::vec3(m * glm::vec4(p, 1));
    glm::vec3 wn = glm::transpose(glm::inverse(glm::mat3(m))) * n;
    const float len = glm::length(wn);
    wn = len > 0 ? wn / len : glm::vec3(0, 1, 0);
    Vertex v{};
    v.position[0] = wp.x; v.position[1] = wp.y; v.position[2] = wp.z;
    v.normal[0] = wn.x; v.normal[1] = wn.y; v.normal[2] = wn.z;
    v.color[0] = color_.r; v.color[1] = color_.g; v.color[2] = color_.b;
    v.paint = paint_;
    v.glow = glow_;
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& vs = mesh_.vertices;
    const glm::vec3 pa = Pos(vs[a]), pb = Pos(vs[b]), pc = Pos(vs[c]);
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    const glm::vec3 want = Nor(vs[a]) + Nor(vs[b]) + Nor(vs[c]);
    if (glm::dot(face, want) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    glm::vec3 n = glm::cross(c - a, d - b);
    if (glm::length(n) < 1e-12f) return;  // a face squeezed to nothing
    n = glm::normalize(n);
    const auto i0 = Add(a, n), i1 = Add(b, n), i2 = Add(c, n), i3 = Add(d, n);
    // A corner pulled onto its neighbour leaves a triangle: the other half is dropped.
    if (glm::length(glm::cross(b - a, c - a)) > 1e-12f) Triangle(i0, i1, i2);
    if (glm::length(glm::cross(c - a, d - a)) > 1e-12f) Triangle(i0, i2, i3);
}

void MeshBuilder::Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-12f) return;
    const glm::vec3 u = glm::normalize(n);
    Triangle(Add(a, u), Add(b, u), Add(c, u));
}

void MeshBuilder::Hexa(const glm::vec3 (&c)[8]) {
    Quad(c[0], c[1], c[2], c[3]);  // bottom, seen from below
    Quad(c[4], c[7], c[6], c[5]);  // top
    Quad(c[0], c[4], c[5], c[1]);  // -z
    Quad(c[3], c[2], c[6], c[7]);  // +z
    Quad(c[0], c[3], c[7], c[4]);  // -x
    Quad(c[1], c[5], c[6], c[2]);  // +x
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f, lo = center - h, hi = center + h;
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Hexa(c);
}

void MeshBuilder::Slab(float xb, float xt, float y0, float y1, float z0, float z1, float t0, float t1, float cx) {
    const glm::vec3 c[8] = {{cx - xb, y0, z0}, {cx + xb, y0, z0}, {cx + xb, y0, z1}, {cx - xb, y0, z1},
                            {cx - xt, y1, t0}, {cx + xt, y1, t0}, {cx + xt, y1, t1}, {cx - xt, y1, t1}};
    Hexa(c);
}

void MeshBuilder::Cylinder(glm::vec3 base, float r0, float r1, float height, int segments, bool caps) {
    // The side, with normals leaning by the slope so that a cone shades smoothly.
    const float slope = (r0 - r1) / height;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0, slope, 0));
        const glm::vec3 n1 = glm::normalize(d1 + glm::vec3(0, slope, 0));
        const glm::vec3 top{0, height, 0};
        const auto b0 = Add(base + d0 * r0, n0), b1 = Add(base + d1 * r0, n1);
        if (r1 > 0) {
            const auto t0 = Add(base + top + d0 * r1, n0), t1 = Add(base + top + d1 * r1, n1);
            Triangle(b0, b1, t1);
            Triangle(b0, t1, t0);
        } else {
            const glm::vec3 mid = glm::normalize(n0 + n1);
            Triangle(b0, b1, Add(base + top, mid));
        }
        if (caps) {
            Triangle(Add(base, {0, -1, 0}), Add(base + d1 * r0, {0, -1, 0}), Add(base + d0 * r0, {0, -1, 0}));
            if (r1 > 0)
                Triangle(Add(base + top, {0, 1, 0}), Add(base + top + d0 * r1, {0, 1, 0}),
                         Add(base + top + d1 * r1, {0, 1, 0}));
        }
    }
}

void MeshBuilder::CylinderX(glm::vec3 center, float radius, float width, int segments) {
    Push(glm::translate(glm::mat4(1), center) * glm::rotate(glm::mat4(1), kPi / 2, glm::vec3(0, 0, 1)));
    Cylinder({0, -width / 2, 0}, radius, radius, width, segments);
    Pop();
}

void MeshBuilder::CylinderZ(glm::vec3 center, float radius, float depth, int segments) {
    Push(glm::translate(glm::mat4(1), center) * glm::rotate(glm::mat4(1), kPi / 2, glm::vec3(1, 0, 0)));
    Cylinder({0, -depth / 2, 0}, radius, radius, depth, segments);
    Pop();
}

void MeshBuilder::Sphere(glm::vec3 center, glm::vec3 radii, int segments, int rings, float latFrom, float latTo) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float lat = glm::radians(latFrom + (latTo - latFrom) * static_cast<float>(r) / static_cast<float>(rings));
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 unit{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            Add(center + unit * radii, glm::normalize(unit / radii));
        }
    }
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
            if (area(a, b, d) > 1e-10f) Triangle(a, b, d);
            if (area(a, d, c) > 1e-10f) Triangle(a, d, c);
        }
}

void MeshBuilder::Bounds(glm::vec3& lo, glm::vec3& hi) const {
    lo = glm::vec3(1e30f);
    hi = glm::vec3(-1e30f);
    for (const Vertex& v : mesh_.vertices) {
        lo = glm::min(lo, Pos(v));
        hi = glm::max(hi, Pos(v));
    }
}

void MeshBuilder::FitInto(glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 center = (lo + hi) * 0.5f;
    glm::vec3 extent = hi - lo;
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

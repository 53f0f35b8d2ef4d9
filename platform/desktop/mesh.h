// SPDX-License-Identifier: MIT
#pragma once
// Meshes built in code: boxes, slanted boxes, cylinders, cones and spheres composed into
// the shapes of the race. Every triangle faces outwards (counter-clockwise seen from
// outside, with a right-handed cross product), so back faces can be culled.
#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::desktop {

struct Vertex {
    float position[3];
    float normal[3];
    float color[3];
    float paint;  // 1: wears the paint (the material's, or the shape's own); 0: keeps its colour
    float glow;   // self-lit share: headlights, bulbs, windows at dusk
    // Where a wall's windows fall: one unit a window across and a floor up; -1 where the
    // face has none. Only the shapes drawn with the windows look read it.
    float pattern[2];
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// Puts the triangles in order of their nearest corner along z, lowest first, and gives
// that z for each, so that a drawing can stop at a distance.
std::vector<float> NearestFirst(Mesh& mesh);

class MeshBuilder {
public:
    // What the next parts are made of.
    void Color(glm::vec3 rgb, float glow = 0) {
        color_ = rgb;
        paint_ = 0;
        glow_ = glow;
    }
    void Paint(glm::vec3 tint = glm::vec3(1)) {
        color_ = tint;
        paint_ = 1;
        glow_ = 0;
    }

    // Far away the same shape is built plainer: round parts get fewer sides and small
    // parts are left out.
    void SetFar(bool far) { far_ = far; }
    bool far() const { return far_; }

    // Parts are placed through a stack of transforms.
    void Push(const glm::mat4& m);
    void Pop();

    // `slices`: the top cut into that many strips along z, for a long stretch of ground
    // whose fog is worked out at its corners. Without `top` the box is left open above,
    // for a top laid in strips of its own.
    void Box(glm::vec3 center, glm::vec3 size, int slices = 1, bool top = true);
    // A level face facing up over x lo..hi, z lo..hi (as x, y of the vectors), cut into
    // `slices` strips along z.
    void Strip(glm::vec2 lo, glm::vec2 hi, float y, int slices);
    // Corners 0-3 at the bottom, 4-7 at the top, each four as (-x,-z) (+x,-z) (+x,+z) (-x,+z).
    void Hexa(const glm::vec3 (&c)[8]);
    // A box slanted in z and tapered in x: the bottom spans z0..z1 at half width xb, the
    // top spans t0..t1 at half width xt (cabins, hoods, windscreens).
    void Slab(float xb, float xt, float y0, float y1, float z0, float z1, float t0, float t1, float cx = 0);
    // Along y, from `base` up; rTop 0 makes a cone.
    void Cylinder(glm::vec3 base, float rBottom, float rTop, float height, int segments, bool caps = true);
    // A wheel: a cylinder along x.
    void CylinderX(glm::vec3 center, float radius, float width, int segments);
    void CylinderZ(glm::vec3 center, float radius, float depth, int segments);
    // An ellipsoid, smooth; latitudes from -90 to 90 degrees, a part when narrowed.
    void Sphere(glm::vec3 center, glm::vec3 radii, int segments, int rings, float latFrom = -90, float latTo = 90);
    // One flat face with corners counter-clockwise seen from the side it faces.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // The same with a window pattern coordinate at each corner.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec2 (&pattern)[4]);
    // A flat rectangle lying on a face: centred at `center`, facing `normal` (an axis),
    // `size` across (x and y of the face as seen from outside, z ignored).
    void Decal(glm::vec3 center, glm::vec3 normal, glm::vec2 size);
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    Mesh& mesh() { return mesh_; }
    // Maps the box [lo, hi] onto [-0.5, 0.5] on each axis (a flat axis stays at 0).
    void FitInto(glm::vec3 lo, glm::vec3 hi);
    // The box round every part asked for, also those left out or made plainer far away,
    // so that the near and far builds of a shape are fitted alike.
    void Bounds(glm::vec3& lo, glm::vec3& hi) const {
        lo = lo_;
        hi = hi_;
    }
    Mesh Take() { return std::move(mesh_); }

private:
    std::uint32_t Add(glm::vec3 p, glm::vec3 n);
    int Sides(int wanted) const { return far_ ? std::max(5, wanted / 2) : wanted; }
    // Far away, a part smaller than this on every side is not worth its triangles.
    bool Tiny(glm::vec3 size) const;
    // Adds the triangle facing the way its vertices' normals say.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    Mesh mesh_;
    glm::vec3 color_{1};
    float paint_ = 0;
    float glow_ = 0;
    bool far_ = false;
    std::vector<glm::mat4> stack_{glm::mat4(1)};
    glm::vec3 lo_{1e30f}, hi_{-1e30f};
    void Extend(glm::vec3 local);
    void ExtendBox(glm::vec3 lo, glm::vec3 hi);
};

}  // namespace platform::desktop

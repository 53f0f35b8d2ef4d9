// SPDX-License-Identifier: MIT
// The road, the props beside it and the plain solids.
#include "platform/desktop/shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace platform::desktop {

namespace {

using glm::vec3;

// Sides of the plain round solids. The props further down pass their own counts, from 5 for a
// spike to 22 for the shield.
constexpr int kRound = 24;

// Last step of most props: measures what has been built and fits it to those same bounds, so a
// prop can be modelled in handy metres from the ground up and still come out in the unit box that
// the primitives fill directly. Take empties the builder's work into the shape, so the measuring
// and fitting must come before it.
Shape Fitted(MeshBuilder& b, engine::Color paint, Look look = Look::Solid) {
    vec3 lo, hi;
    b.Bounds(lo, hi);
    b.FitInto(lo, hi);
    Shape s;
    s.mesh = b.Take();
    s.paint = paint;
    s.look = look;
    return s;
}

Shape Primitive(std::string_view name, bool far) {
    MeshBuilder b;
    b.SetFar(far);
    b.Paint();
    if (name == "cylinder")
        b.Cylinder({0, -0.5f, 0}, 0.5f, 0.5f, 1, kRound);
    else if (name == "cone")
        b.Cylinder({0, -0.5f, 0}, 0.5f, 0, 1, kRound);
    else if (name == "sphere")
        b.Sphere({0, 0, 0}, vec3(0.5f), kRound, 16);
    else if (name == "plane")
        b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    else
        b.Box({0, 0, 0}, vec3(1));
    Shape s;
    s.mesh = b.Take();
    return s;
}

}  // namespace

Shape BuildRoad(engine::Vec3 metres) {
    const float w = std::max(metres.x, 1.0f), h = std::max(metres.y, 0.01f), l = std::max(metres.z, 1.0f);
    const float top = h / 2;
    constexpr float kerb = 0.32f, period = 12, dash = 3, dashEvery = 6, block = 1.2f;
    const int slices = static_cast<int>(std::ceil(l / kSliceMetres));
    const float lane = w / 5;
    MeshBuilder b;
    b.Paint();
    // The asphalt's top is left open under the two edge lines: each line is a closed box
    // reaching from under that top to above it, so nothing shows through the gap, and the
    // pixels under the lines are not shaded twice.
    constexpr float edgeLine = 0.16f, edgeInset = 0.22f;
    const float lineIn = w / 2 - edgeInset - edgeLine / 2, lineOut = w / 2 - edgeInset + edgeLine / 2;
    b.Box({0, 0, 0}, {w, h, l}, slices, false);
    b.Strip({-w / 2, -l / 2}, {-lineOut, l / 2}, top, slices);
    b.Strip({-lineIn, -l / 2}, {lineIn, l / 2}, top, slices);
    b.Strip({lineOut, -l / 2}, {w / 2, l / 2}, top, slices);
    b.Color({0.95f, 0.95f, 0.9f});
    for (float side : {-1.0f, 1.0f}) b.Box({side * (w / 2 - edgeInset), top + 0.005f, 0}, {edgeLine, 0.03f, l}, slices);
    b.Color({0.93f, 0.93f, 0.93f});
    for (float side : {-1.0f, 1.0f}) b.Box({side * (w / 2 + kerb / 2), 0.03f, 0}, {kerb, h + 0.06f, l}, slices);
    const vec3 fitLo{-w / 2, -h / 2, -l / 2}, fitHi{w / 2, h / 2, l / 2};
    b.FitInto(fitLo, fitHi);

    // The moving pattern covers the road and one period beyond its far end, so that
    // shifted back by up to a period it still reaches all the way.
    MeshBuilder m;
    m.Color({0.95f, 0.95f, 0.9f});
    const float from = -l / 2 + period, to = l / 2 + period;
    for (int k = 1; k < 5; ++k)
        for (float z = from; z + dash <= to; z += dashEvery)
            m.Decal({-w / 2 + lane * static_cast<float>(k), top + 0.02f, z + dash / 2}, {0, 1, 0}, {0.14f, dash});
    m.Color({0.85f, 0.1f, 0.08f});
    for (float side : {-1.0f, 1.0f})
        for (float z = from; z + block <= to; z += 2 * block)
            m.Decal({side * (w / 2 + kerb / 2), top + 0.061f, z + block / 2}, {0, 1, 0}, {kerb, block});
    m.FitInto(fitLo, fitHi);

    Shape s;
    s.mesh = b.Take();
    s.moving = m.Take();
    s.period = period;
    s.look = Look::Road;
    s.paint = {0.2f, 0.2f, 0.22f, 1};
    s.castsShadow = false;
    return s;
}

namespace {

// The item box: a glowing cube with bevelled edges and a question mark on every side.
Shape ItemBox(bool far) {
    MeshBuilder b;
    b.SetFar(far);
    b.Paint();
    b.Box({0, 0, 0}, vec3(0.9f));
    b.Paint(vec3(0.75f));
    const float e = 0.5f - 0.06f, t = 0.12f;
    for (float u : {-e, e})
        for (float v : {-e, e}) {
            b.Box({u, 0, v}, {t, 1, t});
            b.Box({u, v, 0}, {t, t, 1});
            b.Box({0, u, v}, {1, t, t});
        }
    // The question mark, pixel by pixel (5 wide, 7 tall), on four sides and the top.
    static const char* kMark[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
    b.Color({1, 1, 1}, 0.6f);
    const float px = 0.1f;
    for (int face = 0; face < 5; ++face) {
        glm::mat4 m(1);
        if (face < 4)
            m = glm::rotate(m, glm::radians(90.0f * static_cast<float>(face)), vec3(0, 1, 0));
        else
            m = glm::rotate(m, glm::radians(-90.0f), vec3(1, 0, 0));
        b.Push(m);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (kMark[row][col] == '#')
                    b.Decal({(static_cast<float>(col) - 2) * px, (3 - static_cast<float>(row)) * px, 0.452f}, {0, 0, 1},
                            {px * 1.02f, px * 1.02f});
        b.Pop();
    }
    return Fitted(b, {0.98f, 0.78f, 0.1f, 1});
}

// The finish: two poles and a chequered banner across the road.
Shape Flag(bool far) {
    MeshBuilder b;
    b.SetFar(far);
    b.Color({0.85f, 0.85f, 0.88f});
    b.Cylinder({-5, 0, 0}, 0.14f, 0.12f, 5.2f, 12);
    b.Cylinder({5, 0, 0}, 0.14f, 0.12f, 5.2f, 12);
    b.Color({0.9f, 0.1f, 0.1f});
    b.Box({0, 5.25f, 0}, {10.3f, 0.18f, 0.2f});
    constexpr int cols = 16, rows = 3;
    const float w = 10.0f / cols, h = 1.2f / rows;
    b.Color({0.97f, 0.97f, 0.97f});
    b.Box({0, 4.5f, 0}, {10, 1.2f, 0.1f});
    b.Color({0.05f, 0.05f, 0.05f});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if ((r + c) % 2)
                for (float side : {-1.0f, 1.0f})
                    b.Decal({-5 + w * (static_cast<float>(c) + 0.5f), 3.9f + h * (static_cast<float>(r) + 0.5f),
                             0.051f * side},
                            {0, 0, side}, {w, h});
    return Fitted(b, {0.9f, 0.1f, 0.1f, 1});
}

Shape Tree(bool far) {  // a pine: a trunk and three tiers of needles
    MeshBuilder b;
    b.SetFar(far);
    b.Color({0.42f, 0.27f, 0.14f});
    // Each part reaches into the one above: the trunk ends at 1.0 and the first tier starts at
    // 0.7, the next tiers start at 1.45 and 2.15, below the tips at 2.2 and 2.7. The tiers get
    // lighter towards the top by the factor given to Paint.
    b.Cylinder({0, 0, 0}, 0.18f, 0.14f, 1.0f, 10);
    b.Paint();
    b.Cylinder({0, 0.7f, 0}, 1.05f, 0, 1.5f, 12);
    b.Paint(vec3(1.1f));
    b.Cylinder({0, 1.45f, 0}, 0.82f, 0, 1.25f, 12);
    b.Paint(vec3(1.2f));
    b.Cylinder({0, 2.15f, 0}, 0.58f, 0, 1.0f, 12);
    return Fitted(b, {0.16f, 0.48f, 0.2f, 1});
}

Shape Building(bool far) {  // walls, rows of windows on every side, a roof with its machinery
    MeshBuilder b;
    b.SetFar(far);
    b.Paint();
    // The walls carry where their windows fall, four across each side and eight floors up
    // (side k runs from 4k to 4k + 4 across), and the windows look draws them there: no
    // triangles of their own, near or far.
    constexpr float rows = 8, cols = 4, floor0 = 0.12f, floors = 0.86f;
    // Chosen so that the vertical coordinate is 0 at height 0.12 and 8 at 0.98, one unit to a
    // floor. The wall's foot comes out at about -1.12 and its top at about 8.19, which leaves a
    // strip outside the eight floors at both ends.
    const float bottom = -floor0 / floors * rows, top = (1 - floor0) / floors * rows;
    for (int face = 0; face < 4; ++face) {
        b.Push(glm::rotate(glm::mat4(1), glm::radians(90.0f * static_cast<float>(face)), vec3(0, 1, 0)));
        const float u0 = static_cast<float>(face) * cols, u1 = u0 + cols;
        b.Quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f},
               {{u0, bottom}, {u1, bottom}, {u1, top}, {u0, top}});
        b.Pop();
    }
    // The roof closes the top; there is no face underneath, where the building stands on the
    // ground.
    b.Quad({-0.5f, 1, -0.5f}, {-0.5f, 1, 0.5f}, {0.5f, 1, 0.5f}, {0.5f, 1, -0.5f});
    b.Paint(vec3(0.75f));
    b.Box({0, 1.01f, 0}, {1.04f, 0.03f, 1.04f});
    b.Color({0.55f, 0.55f, 0.58f});
    b.Box({0.2f, 1.06f, -0.1f}, {0.25f, 0.08f, 0.3f});
    Shape s = Fitted(b, {0.86f, 0.78f, 0.64f, 1}, Look::Windows);
    s.castsShadow = false;  // it stands back from the road; its shadow would cost more than it shows
    return s;
}

Shape Rock(bool far) {  // a lumpy stone, flat-faced
    MeshBuilder b;
    b.SetFar(far);
    b.Paint();
    // An octahedron split twice, each corner pushed in or out by a fixed pattern.
    std::vector<std::array<vec3, 3>> tris;
    const vec3 px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};
    tris = {{px, py, pz}, {pz, py, nx}, {nx, py, nz}, {nz, py, px},
            {px, pz, ny}, {pz, nx, ny}, {nx, nz, ny}, {nz, px, ny}};
    for (int level = 0; level < (far ? 1 : 2); ++level) {
        std::vector<std::array<vec3, 3>> next;
        for (auto& t : tris) {
            const vec3 a = glm::normalize(t[0] + t[1]), c = glm::normalize(t[1] + t[2]),
                       d = glm::normalize(t[2] + t[0]);
            next.push_back({t[0], a, d});
            next.push_back({a, t[1], c});
            next.push_back({d, c, t[2]});
            next.push_back({a, c, d});
        }
        tris = std::move(next);
    }
    auto bump = [](vec3 p) {
        const float k = std::sin(p.x * 5.1f + 1.3f) * std::sin(p.y * 4.3f + 0.7f) * std::sin(p.z * 6.1f + 2.1f);
        return p * (1.0f + 0.22f * k) * vec3(1.0f, 0.65f, 0.9f);
    };
    for (auto& t : tris) {
        const vec3 p0 = bump(t[0]), p1 = bump(t[1]), p2 = bump(t[2]);
        // Every face looks away from the middle of the stone.
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), p0 + p1 + p2) >= 0)
            b.Tri(p0, p1, p2);
        else
            b.Tri(p0, p2, p1);
    }
    return Fitted(b, {0.52f, 0.5f, 0.48f, 1});
}

Shape Lamp(bool far) {  // a street lamp leaning over the road
    MeshBuilder b;
    b.SetFar(far);
    b.Color({0.3f, 0.32f, 0.35f});
    // The foot stands at x = 0 and the arm reaches towards +x, so the bounds run from -0.16 to 1.4
    // and their middle is not the pole. Turn the object to choose which way the lamp leans.
    b.Cylinder({0, 0, 0}, 0.16f, 0.12f, 0.3f, 10);
    b.Cylinder({0, 0.3f, 0}, 0.07f, 0.055f, 4.0f, 10);
    b.Box({0.55f, 4.25f, 0}, {1.2f, 0.08f, 0.08f});
    b.Box({1.15f, 4.2f, 0}, {0.5f, 0.14f, 0.26f});
    b.Color({1.0f, 0.95f, 0.75f}, 1.0f);
    // The glowing panel reaches from 4.105 to 4.135, a little below the head's underside at 4.13,
    // so it is seen from beneath.
    b.Box({1.15f, 4.12f, 0}, {0.42f, 0.03f, 0.2f});
    return Fitted(b, {0.3f, 0.32f, 0.35f, 1});
}

Shape Sign(bool far) {  // a road sign on two posts, a white border and an arrow
    MeshBuilder b;
    b.SetFar(far);
    b.Color({0.6f, 0.62f, 0.65f});
    b.Box({-0.9f, 1.1f, 0}, {0.1f, 2.2f, 0.1f});
    b.Box({0.9f, 1.1f, 0}, {0.1f, 2.2f, 0.1f});
    b.Paint();
    b.Box({0, 2.2f, 0}, {2.4f, 1.2f, 0.08f});
    b.Color({0.97f, 0.97f, 0.97f});
    // The panel is 0.08 thick, so trim centred at 0.045 and 0.01 deep rests right on either face.
    // The arrow points to +x on both, hence to the other hand when seen from behind.
    for (float z : {-0.045f, 0.045f}) {
        b.Box({0, 2.76f, z}, {2.3f, 0.05f, 0.01f});
        b.Box({0, 1.64f, z}, {2.3f, 0.05f, 0.01f});
        b.Box({-1.125f, 2.2f, z}, {0.05f, 1.1f, 0.01f});
        b.Box({1.125f, 2.2f, z}, {0.05f, 1.1f, 0.01f});
        b.Box({-0.1f, 2.2f, z}, {1.0f, 0.16f, 0.01f});
        const float zz = z;
        // Hexa wants eight corners and the arrowhead is a three-sided prism, so the lower edge
        // gives its two corners twice. Keep the order: four lower corners, then the four upper
        // ones in the same turn.
        const vec3 head[8] = {{0.4f, 1.95f, zz - 0.005f}, {0.4f, 1.95f, zz - 0.005f}, {0.4f, 1.95f, zz + 0.005f},
                              {0.4f, 1.95f, zz + 0.005f}, {0.4f, 2.45f, zz - 0.005f}, {0.75f, 2.2f, zz - 0.005f},
                              {0.75f, 2.2f, zz + 0.005f}, {0.4f, 2.45f, zz + 0.005f}};
        b.Hexa(head);
    }
    return Fitted(b, {0.08f, 0.45f, 0.25f, 1});
}

Shape Barrier(bool far) {  // a striped plank on two legs
    MeshBuilder b;
    b.SetFar(far);
    b.Color({0.3f, 0.3f, 0.32f});
    b.Box({-0.8f, 0.35f, 0}, {0.08f, 0.7f, 0.3f});
    b.Box({0.8f, 0.35f, 0}, {0.08f, 0.7f, 0.3f});
    for (int i = 0; i < 6; ++i) {
        if (i % 2)
            b.Color({0.97f, 0.97f, 0.97f});
        else
            b.Paint();
        b.Box({-0.9f + 0.3f * (static_cast<float>(i) + 0.5f), 0.62f, 0}, {0.3f, 0.26f, 0.1f});
    }
    return Fitted(b, {0.9f, 0.15f, 0.1f, 1});
}

// Adds one cone at the builder's current placement, so that ConeRow can push a shift before each.
// Setting the far build and fitting are left to the caller, since fitting must wait until the
// whole prop is there. Each section starts with the height and radius at which the one below ends:
// 0.13 at 0.32 and 0.09 at 0.46.
void AddTrafficCone(MeshBuilder& b) {
    b.Color({0.2f, 0.2f, 0.2f});
    b.Box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
    b.Paint();
    b.Cylinder({0, 0.04f, 0}, 0.2f, 0.13f, 0.28f, 16);
    b.Color({0.97f, 0.97f, 0.97f});
    b.Cylinder({0, 0.32f, 0}, 0.13f, 0.09f, 0.14f, 16, false);
    b.Paint();
    b.Cylinder({0, 0.46f, 0}, 0.09f, 0.02f, 0.26f, 16);
}

constexpr engine::Color kConeOrange{1.0f, 0.42f, 0.05f, 1};

Shape TrafficCone(bool far) {
    MeshBuilder b;
    b.SetFar(far);
    AddTrafficCone(b);
    return Fitted(b, kConeOrange);
}

Shape ConeRow(bool far) {  // three cones across a lane, the middle one a little ahead
    MeshBuilder b;
    b.SetFar(far);
    for (int i = -1; i <= 1; ++i) {
        // Cones are 0.55 m apart on bases 0.5 m wide, which leaves a gap of 5 cm.
        b.Push(glm::translate(glm::mat4(1), vec3(0.55f * static_cast<float>(i), 0, i == 0 ? -0.15f : 0.1f)));
        AddTrafficCone(b);
        b.Pop();
    }
    return Fitted(b, kConeOrange);
}

Shape Barrel(bool far) {  // an oil drum: two rolling ribs, a hazard band and a lid with its bung
    MeshBuilder b;
    b.SetFar(far);
    const int sides = 18;
    b.Paint();
    b.Cylinder({0, 0, 0}, 0.3f, 0.3f, 0.88f, sides);
    b.Paint(vec3(0.8f));
    for (float y : {0.28f, 0.6f}) b.Cylinder({0, y, 0}, 0.315f, 0.315f, 0.03f, sides, false);
    b.Color({1.0f, 0.82f, 0.1f});
    b.Cylinder({0, 0.38f, 0}, 0.305f, 0.305f, 0.16f, sides, false);
    b.Color({0.08f, 0.08f, 0.08f});
    for (int k = 0; k < 4; ++k) {  // black chevrons on the band, one a quarter turn
        b.Push(glm::rotate(glm::mat4(1), glm::radians(90.0f * static_cast<float>(k)), vec3(0, 1, 0)));
        // At 0.307 the patch clears even the corners of the band, whose radius is 0.305. It has
        // to, because 18 sides do not divide by four and the quarter turns meet the sides at
        // different places.
        b.Decal({0, 0.46f, 0.307f}, {0, 0, 1}, {0.1f, 0.14f});
        b.Pop();
    }
    b.Color({0.55f, 0.56f, 0.6f});
    b.Cylinder({0.12f, 0.88f, 0.05f}, 0.04f, 0.04f, 0.02f, 8);
    return Fitted(b, {0.1f, 0.22f, 0.5f, 1});
}

Shape Spikes(bool far) {  // a spike strip: a black band studded with steel points, red-white ends
    MeshBuilder b;
    b.SetFar(far);
    b.Color({0.09f, 0.09f, 0.1f});
    b.Box({0, 0.03f, 0}, {1.5f, 0.06f, 0.7f});
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 4; ++k) {
            if (k % 2)
                b.Color({0.97f, 0.97f, 0.97f});
            else
                b.Paint();
            b.Box({side * 0.83f, 0.05f + 0.075f * static_cast<float>(k), 0}, {0.16f, 0.075f, 0.7f});
        }
    b.Color({0.78f, 0.8f, 0.84f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col) {
            const float x = -0.6f + 0.2f * static_cast<float>(col) + (row % 2 ? 0.1f : 0);
            if (x > 0.65f) continue;
            b.Cylinder({x, 0.06f, -0.22f + 0.22f * static_cast<float>(row)}, 0.06f, 0, 0.24f, 5, false);
        }
    return Fitted(b, {0.9f, 0.12f, 0.1f, 1});
}

Shape Shield(bool far) {
    MeshBuilder b;
    b.SetFar(far);
    b.Paint();
    // A sphere of radius 0.5 already fills the unit box, so no fitting is needed. The paint's
    // alpha of 0.35 makes it see-through.
    b.Sphere({0, 0, 0}, vec3(0.5f), 22, 14);
    Shape s;
    s.mesh = b.Take();
    s.look = Look::Shield;
    s.paint = {0.35f, 0.75f, 1.0f, 0.35f};
    s.castsShadow = false;
    return s;
}

Shape Smoke(bool far) {  // a handful of puffs
    MeshBuilder b;
    b.SetFar(far);
    b.Paint();
    const vec3 puffs[5] = {
        {0, 0, 0}, {0.55f, 0.25f, 0.1f}, {-0.5f, 0.15f, -0.2f}, {0.1f, 0.55f, -0.35f}, {-0.15f, 0.35f, 0.45f}};
    const float radii[5] = {0.6f, 0.45f, 0.48f, 0.42f, 0.38f};
    for (int i = 0; i < 5; ++i) b.Sphere(puffs[i], vec3(radii[i]), 14, 9);
    Shape s = Fitted(b, {0.88f, 0.88f, 0.9f, 0.6f}, Look::Smoke);
    s.castsShadow = false;
    return s;
}

// A nitro flame streaming back from its nozzle at z = +0.5 to its tip at -0.5: an orange
// cone round a short white-hot core.
Shape Flame(bool far) {
    MeshBuilder b;
    b.SetFar(far);
    // The cones are built from z = 0 back to -1; Fitted then moves them to the range from +0.5 to
    // -0.5.
    b.Push(glm::rotate(glm::mat4(1), glm::radians(-90.0f), vec3(1, 0, 0)));  // its y along -z
    b.Color({1.0f, 0.36f, 0.04f}, 1);
    b.Cylinder({0, 0, 0}, 0.5f, 0, 1, 16);
    b.Color({1.0f, 0.84f, 0.22f}, 1);
    b.Cylinder({0, 0.02f, 0}, 0.3f, 0, 0.6f, 12);
    b.Pop();
    Shape s = Fitted(b, {1, 1, 1, 0.95f}, Look::Flame);
    s.castsShadow = false;
    return s;
}

}  // namespace

// Tells whether a mesh depends on the object's size in metres and so cannot be shared between
// objects of different sizes. Height does not count, and a side of exactly kLongGround still uses
// the common shape.
bool BuiltForSize(std::string_view name, engine::Vec3 size) {
    return name == "road" || ((name == "box" || name == "plane") && std::max(size.x, size.z) > kLongGround);
}

Shape BuildLongGround(std::string_view name, engine::Vec3 size) {
    MeshBuilder b;
    b.Paint();
    const int slices = static_cast<int>(std::ceil(std::max(size.z, 1.0f) / kSliceMetres));
    if (name == "plane")
        b.Strip({-0.5f, -0.5f}, {0.5f, 0.5f}, 0, slices);
    else
        b.Box({0, 0, 0}, vec3(1), slices);
    Shape s;
    s.mesh = b.Take();
    return s;
}

Shape BuildShape(std::string_view name, bool far) {
    if (name.rfind("car:", 0) == 0) {
        std::string_view n = name.substr(4);
        const bool rival = n.rfind("rival", 0) == 0;
        if (rival) n.remove_prefix(5);
        if (rival && n.empty()) return BuildRivalCar(0, far);
        int index = -1;
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
        if (ec == std::errc{} && end == n.data() + n.size() && index >= 0 &&
            index < (rival ? kRivalCarCount : kCarCount))
            return rival ? BuildRivalCar(index, far) : BuildCar(index, far);
    }
    if (name == "box" || name == "cylinder" || name == "cone" || name == "sphere" || name == "plane")
        return Primitive(name, far);
    if (name == "road") return BuildRoad({9, 0.1f, 400});
    if (name == "itembox" || name == "caja") return ItemBox(far);
    if (name == "flag") return Flag(far);
    if (name == "tree") return Tree(far);
    if (name == "building") return Building(far);
    if (name == "rock") return Rock(far);
    if (name == "lamp") return Lamp(far);
    if (name == "sign") return Sign(far);
    if (name == "barrier") return Barrier(far);
    if (name == "trafficcone") return TrafficCone(far);
    if (name == "conerow") return ConeRow(far);
    if (name == "barrel") return Barrel(far);
    if (name == "spikes") return Spikes(far);
    if (name == "shield") return Shield(far);
    if (name == "smoke") return Smoke(far);
    if (name == "flame") return Flame(far);
    Shape s = Primitive("box", far);
    s.known = false;
    return s;
}

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
#pragma once
// The shapes a MeshRenderer names, built in code. Every shape fills the box
// [-0.5, 0.5]^3 centred on its object, so that the renderer's `size` is the box it
// occupies: a car of size [2, 1.6, 4.4] sits with its wheels on the bottom of that box,
// its nose towards +z.
#include <string>
#include <string_view>

#include "engine/math.h"
#include "platform/desktop/mesh.h"

namespace platform::desktop {

enum class Look {
    Solid,    // lit, shadowed, fogged
    Road,     // five lanes with lane lines that scroll with the race, kerbs at the edges
    Shield,   // translucent, brighter at the rim
    Smoke,    // soft puffs that fade at their edges
    Windows,  // solid, with rows of windows drawn on the walls where the mesh says
    Flame,    // self-lit and see-through, thinner at its edges: a nitro's flame
};

struct Shape {
    Mesh mesh;
    Look look = Look::Solid;
    engine::Color paint{0.8f, 0.8f, 0.82f, 1};  // what the painted parts wear without a material
    bool ownPaint = false;                      // the paint is part of who the car is: a material cannot repaint it
    bool castsShadow = true;
    bool known = true;  // false: the name means nothing here, and a box stands in
    // Parts that run towards the camera with the race (the lane lines, the kerbs' blocks):
    // their pattern repeats every `period` metres along z and is drawn shifted by the
    // distance the race has run, modulo that.
    Mesh moving;
    float period = 0;
};

constexpr int kCarCount = 19;
constexpr int kRivalCarCount = 5;

// The road: five lanes across `size` (metres) with their lane lines, edge lines, and
// kerbs just outside its width.
Shape BuildRoad(engine::Vec3 size);
// A long stretch of ground ("box" or "plane" of that size in metres), its top cut into
// strips so that the fog falls on it evenly.
Shape BuildLongGround(std::string_view name, engine::Vec3 size);
// Shapes whose build depends on their size: the road, and grounds longer than this.
constexpr float kLongGround = 24;
bool BuiltForSize(std::string_view name, engine::Vec3 size);
// The strips' length. The haze changes by well under 1% of its colour across one (at the
// thickest, 1/120 a metre), and every strip edge costs a software rasteriser a row of
// part-covered pixels, so they are long.
constexpr float kSliceMetres = 25;

// The shape of that name; an unknown name gives a box with `known` false. `far`: the
// plainer build drawn when the object is small on the screen.
Shape BuildShape(std::string_view name, bool far = false);

// The showroom's cars, by number: their look and their name ("car:N").
Shape BuildCar(int index, bool far = false);
// The rivals' cars, by number ("car:rivalN"; "car:rival" is the first).
Shape BuildRivalCar(int index, bool far = false);
const char* CarName(int index);
engine::Color CarPaint(int index);

}  // namespace platform::desktop

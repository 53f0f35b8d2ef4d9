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
    Solid,   // lit, shadowed, fogged
    Road,    // five lanes with lane lines that scroll with the race, kerbs at the edges
    Shield,  // translucent, brighter at the rim
    Smoke,   // soft puffs that fade at their edges
};

struct Shape {
    Mesh mesh;
    Look look = Look::Solid;
    engine::Color paint{0.8f, 0.8f, 0.82f, 1};  // what the painted parts wear without a material
    bool ownPaint = false;     // the paint is part of who the car is: a material cannot repaint it
    bool castsShadow = true;
    bool known = true;         // false: the name means nothing here, and a box stands in
};

constexpr int kCarCount = 19;

// The shape of that name; an unknown name gives a box with `known` false.
Shape BuildShape(std::string_view name);

// The showroom's cars, by number: their look and their name.
Shape BuildCar(int index);
Shape BuildRivalCar();
const char* CarName(int index);

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
// The nineteen cars of the showroom and the rivals' cars. Each is told apart at a glance
// by its outline (a bus, a pickup with its open bed, a low open-wheeled racer, a jeep
// with its spare wheel...) and by its own paint.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/text.h"
#include "platform/desktop/shapes.h"

namespace platform::desktop {

namespace {

using glm::vec3;

// Every car is drawn inside this box: 2 m wide, 1.6 m tall, 4.4 m long, wheels on y = 0.
constexpr vec3 kLo{-1, 0, -2.2f}, kHi{1, 1.6f, 2.2f};

// Fixed part colours with channels from 0 to 1. Parts given one through Color() keep it whatever
// the car's paint, while parts added after Paint() are the ones multiplied by that paint when the
// picture is drawn. Tinting a tyre or a window by paint would therefore mean changing its call,
// not these values.
const vec3 kTire{0.07f, 0.07f, 0.08f};
const vec3 kRim{0.62f, 0.64f, 0.68f};
const vec3 kGlass{0.09f, 0.13f, 0.2f};
const vec3 kChrome{0.82f, 0.84f, 0.88f};
const vec3 kTrim{0.13f, 0.13f, 0.15f};
const vec3 kWhite{0.95f, 0.95f, 0.95f};
// The lamp colours are passed to Color() together with a glow. In the picture the light on a face
// is 0.5 plus the sun's share plus the glow, capped at 1, so a glow of 0.5 or more shows the
// colour at full strength even in shade.
const vec3 kHeadlight{1.0f, 0.96f, 0.78f};
const vec3 kTaillight{0.95f, 0.08f, 0.05f};

// Shared by the tyres and the jeep's spare wheel, so that the spare is as round as the wheels on
// the ground; the hubs use 10 sides.
constexpr int kWheelSides = 14;

// A tyre with its hub standing a little proud of it, kept inside the car's box.
void Wheel(MeshBuilder& b, float x, float z, float r, float w, vec3 rim = kRim) {
    // An x of exactly 0 counts as the negative side, so a wheel on the centre line would still get
    // a definite side.
    const float side = x > 0 ? 1.0f : -1.0f;
    // Pulls a wide wheel inwards until tyre and hub fit within the half width of 1. The hub sticks
    // out 0.01 beyond the tyre on either side, and 0.012 covers that with 0.002 to spare. With x =
    // 0.86 and w = 0.34 the limit is 1 - 0.17 - 0.012 = 0.818, so the tyre ends at 0.988 and the
    // hub at 0.998; with x = 0.8 and w = 0.26 the limit is 0.858 and x stays.
    x = side * std::min(std::abs(x), kHi.x - w / 2 - 0.012f);
    b.Color(kTire);
    // The centre's height is the radius itself, which puts the bottom of the tyre on y = 0 for any
    // size of wheel.
    b.CylinderX({x, r, z}, r, w, kWheelSides);
    b.Color(rim);
    b.CylinderX({x, r, z}, r * 0.55f, w + 0.02f, 10);
}

// A part at the very front or back: kept inside the car's length.
float Inside(float z, float depth) {
    // Clamps the centre, not the face, so half the depth is taken off both ends. A bumper 0.12
    // deep asked for at 2.2 moves to 2.14 and its outer face ends at 2.2; one asked for at 1.88
    // stays. The depth must not exceed the car's 4.4, or the lower bound would pass the upper one.
    return std::clamp(z, kLo.z + depth / 2, kHi.z - depth / 2);
}

// The wheels of one call share radius, width and distance from the middle. Cars with a wider rear
// tyre or a third axle call Wheel themselves.
void FourWheels(MeshBuilder& b, float x, float zFront, float zRear, float r, float w) {
    for (float sx : {-x, x}) {
        Wheel(b, sx, zFront, r, w);
        Wheel(b, sx, zRear, r, w);
    }
}

// A pair of lamps on the face at z, facing out of the car.
void Lamps(MeshBuilder& b, float z, float y, float x, vec3 size, vec3 color, float glow) {
    // The clamp uses the lamp's own depth, so callers may ask for the very end of the car: the bus
    // passes 2.2 with a depth of 0.06 and gets 2.17.
    z = Inside(z, size.z);
    // The builder keeps this colour and glow after the call. A caller that adds a part of its own
    // next must set Color() or Paint() first, or that part glows like a lamp; the same care is
    // needed after Bumpers and Wheel.
    b.Color(color, glow);
    b.Box({-x, y, z}, size);
    b.Box({x, y, z}, size);
}

// One height and one spread serve both ends. A car whose front and rear lamps differ in height,
// size or spread calls Lamps twice instead. The rear pair gets its own z because the two ends are
// seldom raked alike.
void FrontAndRearLamps(MeshBuilder& b, float zFront, float zRear, float y, float x) {
    Lamps(b, zFront, y, x, {0.34f, 0.12f, 0.06f}, kHeadlight, 0.9f);
    Lamps(b, zRear, y, x, {0.32f, 0.1f, 0.06f}, kTaillight, 0.7f);
}

// Takes half the width, as the slabs do, and doubles it for Box, which wants the full size. One
// colour covers both ends, so a car with two different bumpers has to build them itself.
void Bumpers(MeshBuilder& b, float zFront, float zRear, float y, float halfWidth, vec3 color = kTrim) {
    zFront = Inside(zFront, 0.12f);
    zRear = Inside(zRear, 0.12f);
    b.Color(color);
    b.Box({0, y, zFront}, {halfWidth * 2, 0.16f, 0.12f});
    b.Box({0, y, zRear}, {halfWidth * 2, 0.16f, 0.12f});
}

// A glass cabin with a painted roof on it: the windows wrap all round.
void Cabin(MeshBuilder& b, float xb, float xt, float y0, float y1, float z0, float z1, float t0, float t1) {
    // The glass narrows from half width xb at y0 to xt at y1, while its length goes from z0..z1 to
    // t0..t1; the difference between z1 and t1 is the rake of the windscreen. The glass goes in
    // before Paint(), so the builder is left on the car's paint when Cabin returns.
    b.Color(kGlass);
    b.Slab(xb, xt, y0, y1, z0, z1, t0, t1);
    b.Paint();
    // The roof starts 0.02 below the top of the glass and overhangs it by 0.02 at the sides and
    // 0.03 at the ends, so no gap shows at the seam. It ends 0.07 above y1: a cabin with y1 = 1.34
    // has its roof's top at 1.41. Anything standing on a roof has to reckon with that extra
    // height.
    b.Slab(xt + 0.02f, xt - 0.02f, y1 - 0.02f, y1 + 0.07f, t0 - 0.03f, t1 + 0.03f, t0 + 0.02f, t1 - 0.02f);
}

// ---- the showroom ---------------------------------------------------------------------

void Compacto(MeshBuilder& b) {  // a hatchback
    // Paint() or Color() holds for the parts that follow until the next such call, so the order of
    // the calls in these builders decides what colour a part gets. Moving a part means moving it
    // together with its colour.
    b.Paint();
    b.Slab(0.84f, 0.84f, 0.26f, 0.8f, -1.85f, 1.85f, -1.85f, 1.7f);
    Cabin(b, 0.8f, 0.68f, 0.8f, 1.34f, -1.78f, 0.75f, -1.66f, -0.1f);
    Bumpers(b, 1.88f, -1.88f, 0.36f, 0.8f);
    // The lamps sit further back than the bumper because the nose leans back. The body's front
    // goes from z = 1.85 at y = 0.26 to 1.7 at y = 0.8, about 1.744 at the lamps' height of 0.64,
    // and the lamps reach from 1.73 to 1.79. Changing the rake or the height calls for a new z
    // here.
    FrontAndRearLamps(b, 1.76f, -1.87f, 0.64f, 0.56f);
    FourWheels(b, 0.8f, 1.2f, -1.2f, 0.34f, 0.26f);
}

void Deportivo(MeshBuilder& b) {  // a low wedge with a tall wing
    b.Paint();
    // Hexa's corners are given as the four lower ones, tail at -x, tail at +x, nose at +x, nose at
    // -x, then the four upper ones in the same order. Here the top falls from 0.66 at the tail to
    // 0.4 at the nose, which a Slab with its single top height cannot do. The other Hexa bodies
    // follow the same order.
    const vec3 body[8] = {{-0.95f, 0.18f, -2.1f}, {0.95f, 0.18f, -2.1f},   {0.95f, 0.18f, 2.15f},
                          {-0.95f, 0.18f, 2.15f}, {-0.92f, 0.66f, -2.05f}, {0.92f, 0.66f, -2.05f},
                          {0.88f, 0.4f, 2.12f},   {-0.88f, 0.4f, 2.12f}};
    b.Hexa(body);
    Cabin(b, 0.76f, 0.52f, 0.6f, 0.98f, -1.2f, 1.0f, -0.85f, -0.05f);
    b.Color(kTrim);
    // The wing's posts end at y = 0.95, just where the underside of the wing below begins (0.98
    // less half of 0.06). Raising the wing alone would leave it floating.
    b.Box({-0.55f, 0.8f, -1.95f}, {0.08f, 0.3f, 0.1f});
    b.Box({0.55f, 0.8f, -1.95f}, {0.08f, 0.3f, 0.1f});
    b.Box({-0.96f, 0.38f, -0.45f}, {0.04f, 0.16f, 0.6f});  // side intakes
    b.Box({0.96f, 0.38f, -0.45f}, {0.04f, 0.16f, 0.6f});
    b.Paint();
    b.Box({0, 0.98f, -1.98f}, {1.9f, 0.06f, 0.38f});
    Lamps(b, 2.08f, 0.42f, 0.62f, {0.4f, 0.07f, 0.1f}, kHeadlight, 0.9f);
    Lamps(b, -2.11f, 0.56f, 0.6f, {0.5f, 0.08f, 0.05f}, kTaillight, 0.8f);
    for (float x : {-0.86f, 0.86f}) {
        Wheel(b, x, 1.35f, 0.32f, 0.26f);
        // The rear tyres are wider, so Wheel brings them in from 0.86 to 0.818, while the front
        // ones move only to 0.858.
        Wheel(b, x, -1.3f, 0.34f, 0.34f);
    }
}

// Builds two cars of the showroom's table from one body; the flag changes the trimmings and the
// bumpers' colour. A change to the shared slab or cabin shows on both.
void Sedan(MeshBuilder& b, bool police) {  // three boxes: bonnet, cabin, boot
    b.Paint();
    b.Slab(0.86f, 0.86f, 0.28f, 0.76f, -2.05f, 2.05f, -2.0f, 2.0f);
    Cabin(b, 0.82f, 0.7f, 0.76f, 1.28f, -1.0f, 1.1f, -0.62f, 0.45f);
    if (police) {
        b.Color(kWhite);
        // The door panels reach out to x = 0.875, 0.015 beyond the body's side at 0.86. Thin
        // panels laid on a body stand out a little like this, so that their faces do not share a
        // plane with the paint beneath.
        b.Box({-0.865f, 0.52f, 0}, {0.02f, 0.42f, 1.9f});
        b.Box({0.865f, 0.52f, 0}, {0.02f, 0.42f, 1.9f});
        b.Box({0, 0.765f, 1.3f}, {1.5f, 0.02f, 1.0f});  // a white bonnet
        b.Color(kTrim);
        // The light bar's base runs from y = 1.35 to 1.41 and so rests exactly on the roof, which
        // Cabin ends at 1.28 + 0.07. The two lights start at 1.40, sunk 0.01 into the base.
        b.Box({0, 1.38f, -0.1f}, {1.1f, 0.06f, 0.28f});
        b.Color({0.95f, 0.1f, 0.1f}, 1.0f);
        b.Box({-0.3f, 1.46f, -0.1f}, {0.48f, 0.12f, 0.24f});
        b.Color({0.15f, 0.35f, 1.0f}, 1.0f);
        b.Box({0.3f, 1.46f, -0.1f}, {0.48f, 0.12f, 0.24f});
    } else {
        b.Color(kChrome);
        b.Box({0, 0.56f, 2.06f}, {0.7f, 0.14f, 0.04f});  // the grille
    }
    Bumpers(b, 2.08f, -2.08f, 0.36f, 0.84f, police ? kTrim : kChrome);
    FrontAndRearLamps(b, 2.04f, -2.04f, 0.62f, 0.62f);
    FourWheels(b, 0.82f, 1.35f, -1.35f, 0.34f, 0.26f);
}

void Pickup(MeshBuilder& b) {  // a cab at the front, an open bed behind
    b.Paint();
    b.Box({0, 0.62f, 0}, {1.8f, 0.5f, 4.2f});
    Cabin(b, 0.88f, 0.8f, 0.87f, 1.48f, -0.2f, 1.25f, -0.1f, 0.95f);
    b.Paint();
    // The sides of the bed begin at 0.87, the top of the lower body, and run forward to z = -0.15,
    // which is 0.05 past the rear of the cab's glass, so bed and cab meet without a slit.
    b.Box({-0.86f, 1.0f, -1.1f}, {0.08f, 0.26f, 1.9f});
    b.Box({0.86f, 1.0f, -1.1f}, {0.08f, 0.26f, 1.9f});
    b.Box({0, 1.0f, -2.06f}, {1.8f, 0.26f, 0.08f});
    b.Color(kTrim);
    // The floor's top is at 0.885, 0.015 above the painted body it covers; at 0.87 or lower the
    // paint would hide it.
    b.Box({0, 0.875f, -1.1f}, {1.64f, 0.02f, 1.86f});  // the bed's floor
    b.Color(kChrome);
    // The bumpers are built here because the front one is chrome and the rear one dark. They
    // bypass Inside, so their z must respect the length by hand: 2.14 plus half of 0.12 is exactly
    // 2.2.
    b.Box({0, 0.45f, 2.14f}, {1.84f, 0.2f, 0.12f});
    b.Color(kTrim);
    b.Box({0, 0.45f, -2.14f}, {1.84f, 0.2f, 0.12f});
    FrontAndRearLamps(b, 2.1f, -2.11f, 0.74f, 0.66f);
    FourWheels(b, 0.84f, 1.35f, -1.35f, 0.42f, 0.3f);
}

void Furgoneta(MeshBuilder& b) {  // a tall van with a short nose
    b.Paint();
    b.Box({0, 0.92f, -0.5f}, {1.8f, 1.28f, 3.2f});
    // The nose starts at z = 1.1, where the van's box ends (-0.5 plus half of 3.2), and the
    // windscreen rises from the nose's top at 0.95. Moving the box's front means moving nose and
    // windscreen with it.
    b.Slab(0.9f, 0.88f, 0.28f, 0.95f, 1.1f, 2.15f, 1.1f, 1.95f);
    b.Color(kGlass);
    b.Slab(0.86f, 0.84f, 0.95f, 1.48f, 1.1f, 1.92f, 1.1f, 1.16f);
    b.Paint();
    b.Box({0, 1.52f, 0.95f}, {1.72f, 0.08f, 0.5f});
    b.Color(kGlass);
    // Centred at 0.905 with a thickness of 0.02, the panes reach x = 0.915, clear of the box's
    // side at 0.9.
    b.Box({-0.905f, 1.18f, -0.4f}, {0.02f, 0.34f, 2.4f});
    b.Box({0.905f, 1.18f, -0.4f}, {0.02f, 0.34f, 2.4f});
    b.Color({0.15f, 0.38f, 0.85f});
    b.Box({-0.905f, 0.7f, -0.1f}, {0.02f, 0.12f, 3.9f});  // the side stripe
    b.Box({0.905f, 0.7f, -0.1f}, {0.02f, 0.12f, 3.9f});
    Bumpers(b, 2.16f, -2.12f, 0.36f, 0.86f);
    FrontAndRearLamps(b, 2.1f, -2.11f, 0.74f, 0.62f);
    FourWheels(b, 0.82f, 1.45f, -1.4f, 0.34f, 0.26f);
}

void Formula(MeshBuilder& b) {  // open wheels, nose cone, wings front and back
    b.Paint();
    b.Slab(0.28f, 0.22f, 0.12f, 0.45f, -1.6f, 1.2f, -1.5f, 1.0f);  // the tub
    // The nose's rear corners lie on the sloping front of the tub: z = 1.2 at the bottom and 1.0
    // at the top, over the same heights of 0.12 and 0.45. Altering the tub's front end without
    // these corners opens a gap.
    const vec3 nose[8] = {{-0.26f, 0.12f, 1.2f}, {0.26f, 0.12f, 1.2f}, {0.1f, 0.14f, 2.12f},  {-0.1f, 0.14f, 2.12f},
                          {-0.22f, 0.45f, 1.0f}, {0.22f, 0.45f, 1.0f}, {0.08f, 0.26f, 2.12f}, {-0.08f, 0.26f, 2.12f}};
    b.Hexa(nose);
    b.Slab(0.62f, 0.55f, 0.12f, 0.42f, -1.2f, 0.5f, -1.0f, 0.3f);      // side pods
    b.Slab(0.25f, 0.12f, 0.45f, 0.8f, -1.35f, -0.2f, -1.15f, -0.45f);  // the air box
    b.Color(kWhite);
    b.Box({0, 0.1f, 2.02f}, {1.9f, 0.05f, 0.34f});  // front wing
    b.Box({-0.95f, 0.17f, 2.02f}, {0.03f, 0.16f, 0.36f});
    b.Box({0.95f, 0.17f, 2.02f}, {0.03f, 0.16f, 0.36f});
    b.Box({0, 0.88f, -1.99f}, {1.5f, 0.07f, 0.38f});  // rear wing
    b.Box({-0.74f, 0.72f, -1.98f}, {0.03f, 0.42f, 0.42f});
    b.Box({0.74f, 0.72f, -1.98f}, {0.03f, 0.42f, 0.42f});
    b.Color(kTrim);
    b.Box({0, 0.62f, -1.9f}, {0.1f, 0.45f, 0.12f});
    // Its top is at 0.46, 0.01 above the tub, so the dark patch shows as an opening although
    // nothing is cut out. The helmet, reaching down to 0.41, then appears to sit in it.
    b.Box({0, 0.44f, 0.3f}, {0.34f, 0.04f, 0.7f});  // the cockpit's opening
    b.Color({1.0f, 0.86f, 0.1f});
    b.Sphere({0, 0.58f, 0.05f}, vec3(0.17f), 12, 8);  // the driver's helmet
    b.Color(kTrim);
    b.Box({0, 0.28f, 1.45f}, {1.3f, 0.04f, 0.06f});  // suspension arms
    b.Box({0, 0.3f, -1.45f}, {1.3f, 0.04f, 0.06f});
    // With x = 0 both boxes of the pair land on the same spot and make a single lamp in the
    // middle. Inside moves it from -2.2 to -2.18, because half its depth of 0.04 has to fit.
    Lamps(b, -2.2f, 0.55f, 0.0f, {0.12f, 0.1f, 0.04f}, kTaillight, 1.0f);
    for (float x : {-0.8f, 0.8f}) {
        Wheel(b, x, 1.45f, 0.32f, 0.36f, kTrim);
        // The rear tyres, 0.42 wide, are limited to x = 0.778, while the front ones at 0.36 keep
        // their 0.8.
        Wheel(b, x, -1.45f, 0.36f, 0.42f, kTrim);
    }
}

void Jeep(MeshBuilder& b) {  // boxy, open top, roll bar and a spare wheel on the back
    b.Paint();
    b.Box({0, 0.72f, 0}, {1.76f, 0.56f, 3.8f});
    b.Color(kTrim);
    b.Box({0, 0.76f, 1.91f}, {1.3f, 0.4f, 0.04f});  // the grille, with its slots
    b.Color({0.3f, 0.32f, 0.14f});
    // Seven upright bars, 0.17 apart from -0.51 to 0.51, standing 0.01 in front of the dark
    // grille. Their green is a fixed colour and does not follow the jeep's paint.
    for (int i = -3; i <= 3; ++i) b.Box({static_cast<float>(i) * 0.17f, 0.76f, 1.93f}, {0.07f, 0.34f, 0.02f});
    b.Color(kHeadlight, 0.9f);
    b.CylinderZ({-0.68f, 0.82f, 1.92f}, 0.11f, 0.06f, 12);
    b.CylinderZ({0.68f, 0.82f, 1.92f}, 0.11f, 0.06f, 12);
    b.Color(kGlass);
    b.Box({0, 1.24f, 0.6f}, {1.6f, 0.44f, 0.05f});  // the upright windscreen
    b.Paint();
    b.Box({0, 1.48f, 0.6f}, {1.7f, 0.06f, 0.09f});
    b.Box({-0.82f, 1.24f, 0.6f}, {0.06f, 0.5f, 0.09f});
    b.Box({0.82f, 1.24f, 0.6f}, {0.06f, 0.5f, 0.09f});
    b.Color(kTrim);
    b.Box({-0.78f, 1.27f, -0.7f}, {0.08f, 0.56f, 0.08f});  // the roll bar
    b.Box({0.78f, 1.27f, -0.7f}, {0.08f, 0.56f, 0.08f});
    b.Box({0, 1.52f, -0.7f}, {1.64f, 0.08f, 0.08f});
    b.Box({-0.4f, 1.12f, -0.15f}, {0.55f, 0.3f, 0.12f});  // seat backs
    b.Box({0.4f, 1.12f, -0.15f}, {0.55f, 0.3f, 0.12f});
    b.Box({-0.9f, 0.98f, 1.3f}, {0.16f, 0.06f, 0.95f});  // fender flares
    b.Box({0.9f, 0.98f, 1.3f}, {0.16f, 0.06f, 0.95f});
    b.Box({-0.9f, 0.98f, -1.3f}, {0.16f, 0.06f, 0.95f});
    b.Box({0.9f, 0.98f, -1.3f}, {0.16f, 0.06f, 0.95f});
    b.Color(kTire);
    b.CylinderZ({0, 0.82f, -2.02f}, 0.36f, 0.22f, kWheelSides);  // the spare wheel
    b.Color(kRim);
    // The hub's outer end is at z = -2.16 and the spare tyre's at -2.13, so the hub stands 0.03
    // proud and is not swallowed by the tyre.
    b.CylinderZ({0, 0.82f, -2.06f}, 0.2f, 0.2f, 10);
    Lamps(b, -1.91f, 0.8f, 0.72f, {0.16f, 0.2f, 0.04f}, kTaillight, 0.7f);
    FourWheels(b, 0.88f, 1.3f, -1.3f, 0.42f, 0.32f);
}

void Autobus(MeshBuilder& b) {  // long, tall, a band of windows and three axles
    b.Paint();
    b.Box({0, 0.91f, 0}, {1.84f, 1.3f, 4.38f});
    b.Color(kWhite);
    b.Box({0, 1.575f, 0}, {1.8f, 0.05f, 4.3f});
    b.Color(kGlass);
    for (int i = 0; i < 5; ++i) {
        // Puts the five panes at -1.75, -1.03, -0.31, 0.41 and 1.13. Each is 0.6 long, which
        // leaves 0.12 of bodywork between neighbours, and the last one ends at 1.43, just short of
        // the door that starts at 1.5.
        const float z = -1.75f + static_cast<float>(i) * 0.72f;
        b.Box({-0.925f, 1.16f, z}, {0.02f, 0.42f, 0.6f});
        b.Box({0.925f, 1.16f, z}, {0.02f, 0.42f, 0.6f});
    }
    b.Box({0, 1.12f, 2.185f}, {1.66f, 0.6f, 0.02f});     // the windscreen
    // There is a door on the +x side alone, so the bus is not symmetrical; the window loop is the
    // same on both sides.
    b.Box({0.925f, 0.72f, 1.75f}, {0.02f, 0.8f, 0.5f});  // the door
    b.Color({1.0f, 0.65f, 0.1f}, 1.0f);
    b.Box({0, 1.5f, 2.185f}, {1.1f, 0.12f, 0.02f});  // the route sign
    b.Color(kWhite);
    b.Box({-0.925f, 0.62f, 0}, {0.02f, 0.08f, 4.3f});
    b.Box({0.925f, 0.62f, 0}, {0.02f, 0.08f, 4.3f});
    Bumpers(b, 2.2f, -2.2f, 0.34f, 0.9f);
    FrontAndRearLamps(b, 2.2f, -2.2f, 0.6f, 0.7f);
    for (float x : {-0.8f, 0.8f}) {
        Wheel(b, x, 1.5f, 0.3f, 0.26f);
        Wheel(b, x, -1.0f, 0.3f, 0.26f);
        // The rear axles are 0.65 apart and the tyres 0.6 across, so 0.05 of air remains between
        // them. A larger radius would make them overlap.
        Wheel(b, x, -1.65f, 0.3f, 0.26f);
    }
}

void Muscle(MeshBuilder& b) {  // a long bonnet, a fastback and racing stripes
    b.Paint();
    b.Slab(0.9f, 0.9f, 0.28f, 0.78f, -2.15f, 2.15f, -2.05f, 2.1f);
    b.Color(kGlass);
    b.Slab(0.84f, 0.7f, 0.78f, 1.2f, -1.55f, 0.4f, -1.0f, -0.1f);
    b.Paint();
    // A roof made like Cabin's, with the same overhangs and the same overlap with the glass, but
    // ending 0.05 above it and not 0.07. The roof stripes at 1.255 are placed for this top at 1.25
    // and would be buried under Cabin's roof at 1.27.
    b.Slab(0.72f, 0.68f, 1.18f, 1.25f, -1.03f, -0.07f, -0.98f, -0.12f);
    b.Color(kTrim);
    b.Box({0, 0.84f, 1.2f}, {0.5f, 0.12f, 0.6f});  // the bonnet scoop
    b.Color(kWhite);
    // Three pieces for either stripe, since bonnet, roof and boot lie at different heights. Each
    // piece rises 0.015 above its surface, and the fastback's glass between them stays bare. The
    // scoop is wider than the pair, so it covers the stripes where they cross it.
    for (float x : {-0.16f, 0.16f}) {
        b.Box({x, 0.785f, 1.2f}, {0.14f, 0.02f, 1.8f});
        b.Box({x, 1.255f, -0.55f}, {0.14f, 0.02f, 0.9f});
        b.Box({x, 0.785f, -1.65f}, {0.14f, 0.02f, 0.8f});
    }
    Bumpers(b, 2.17f, -2.17f, 0.36f, 0.86f, kChrome);
    FrontAndRearLamps(b, 2.13f, -2.13f, 0.62f, 0.62f);
    b.Color(kChrome);
    b.CylinderZ({-0.5f, 0.28f, -2.13f}, 0.06f, 0.12f, 8);
    b.CylinderZ({0.5f, 0.28f, -2.13f}, 0.06f, 0.12f, 8);
    for (float x : {-0.84f, 0.84f}) {
        Wheel(b, x, 1.4f, 0.34f, 0.28f);
        Wheel(b, x, -1.4f, 0.37f, 0.36f);
    }
}

void Camion(MeshBuilder& b) {  // a cab and a tall box behind it
    b.Paint();
    b.Box({0, 0.93f, 1.6f}, {1.8f, 1.06f, 1.2f});
    b.Color(kGlass);
    b.Box({0, 1.15f, 2.185f}, {1.6f, 0.46f, 0.02f});
    b.Box({-0.905f, 1.15f, 1.75f}, {0.02f, 0.4f, 0.6f});
    b.Box({0.905f, 1.15f, 1.75f}, {0.02f, 0.4f, 0.6f});
    b.Color({0.86f, 0.87f, 0.89f});
    // The load box has a fixed colour, so the car's paint shows on the cab alone. It ends at z =
    // 0.9 while the cab starts at 1.0, and the chassis is what joins the two. Its size is already
    // at the limits: the top is at 1.6 and the rear at -2.2.
    b.Box({0, 1.03f, -0.65f}, {1.9f, 1.14f, 3.1f});
    b.Color({1.0f, 0.5f, 0.05f});
    b.Box({-0.955f, 0.8f, -0.65f}, {0.02f, 0.14f, 3.0f});
    b.Box({0.955f, 0.8f, -0.65f}, {0.02f, 0.14f, 3.0f});
    b.Color(kTrim);
    b.Box({0, 0.38f, 0}, {1.6f, 0.16f, 4.3f});  // the chassis
    b.Box({0, 0.65f, 2.17f}, {1.4f, 0.3f, 0.04f});
    FrontAndRearLamps(b, 2.2f, -2.21f, 0.52f, 0.7f);
    for (float x : {-0.8f, 0.8f}) {
        Wheel(b, x, 1.6f, 0.33f, 0.28f);
        Wheel(b, x, -0.9f, 0.33f, 0.3f);
        Wheel(b, x, -1.6f, 0.33f, 0.3f);
    }
}

void Buggy(MeshBuilder& b) {  // a small tub in a cage of tubes on big wheels
    b.Paint();
    b.Slab(0.58f, 0.66f, 0.3f, 0.62f, -1.3f, 1.5f, -1.2f, 1.2f);
    // As on the racer, the rear corners follow the tub's sloping front, z = 1.5 at the bottom and
    // 1.2 at the top, a little narrower than the tub itself.
    const vec3 nose[8] = {{-0.5f, 0.32f, 1.5f}, {0.5f, 0.32f, 1.5f}, {0.35f, 0.42f, 2.1f}, {-0.35f, 0.42f, 2.1f},
                          {-0.6f, 0.62f, 1.2f}, {0.6f, 0.62f, 1.2f}, {0.35f, 0.5f, 2.1f},  {-0.35f, 0.5f, 2.1f}};
    b.Hexa(nose);
    b.Color(kTrim);
    const float t = 0.07f;
    for (float x : {-0.58f, 0.58f}) {
        b.Box({x, 1.0f, 0.45f}, {t, 0.78f, t});
        b.Box({x, 1.0f, -0.85f}, {t, 0.78f, t});
        // The rail runs from z = -0.88 to 0.48, over the heads of the posts at -0.85 and 0.45, so
        // the corners of the cage are closed.
        b.Box({x, 1.4f, -0.2f}, {t, t, 1.36f});
        // The ninth argument moves the slab sideways to x; without it a slab lies about the car's
        // centre line. The strut leans back from z = 1.2 on the tub's edge to meet the front post
        // at 1.4 high.
        b.Slab(t / 2, t / 2, 0.62f, 1.4f, 1.2f, 1.27f, 0.42f, 0.49f, x);  // the front struts
    }
    b.Box({0, 1.4f, 0.45f}, {1.2f, t, t});
    b.Box({0, 1.4f, -0.85f}, {1.2f, t, t});
    b.Box({0, 0.82f, -0.55f}, {0.9f, 0.45f, 0.12f});  // the seat
    b.Box({0, 0.66f, -1.6f}, {0.9f, 0.4f, 0.6f});     // the engine
    b.Color(kChrome);
    b.CylinderZ({-0.25f, 0.72f, -2.0f}, 0.06f, 0.3f, 8);
    b.CylinderZ({0.25f, 0.72f, -2.0f}, 0.06f, 0.3f, 8);
    b.Color(kHeadlight, 0.9f);
    b.CylinderZ({-0.3f, 1.48f, 0.5f}, 0.08f, 0.06f, 10);
    b.CylinderZ({0.3f, 1.48f, 0.5f}, 0.08f, 0.06f, 10);
    for (float x : {-0.84f, 0.84f}) {
        Wheel(b, x, 1.5f, 0.4f, 0.3f, kTrim);
        Wheel(b, x, -1.5f, 0.46f, 0.34f, kTrim);
    }
}

void Monstruo(MeshBuilder& b) {  // huge wheels under a small lifted body
    b.Color(kTrim);
    b.Box({0, 0.6f, 0}, {1.1f, 0.18f, 3.4f});
    for (float z : {-1.3f, 1.3f}) b.Box({0, 0.6f, z}, {1.5f, 0.12f, 0.14f});
    b.Paint();
    b.Box({0, 1.02f, 0}, {1.5f, 0.4f, 3.8f});
    Cabin(b, 0.72f, 0.64f, 1.22f, 1.5f, -0.6f, 0.7f, -0.45f, 0.45f);
    b.Color({1.0f, 0.9f, 0.2f}, 0.9f);
    // Five lamps 0.16 apart. The height is written as the ceiling of 1.6 less half the lamp's
    // 0.05, so their tops touch the limit of the car's box; the cabin's roof at 1.57 leaves no
    // room for taller ones.
    for (int i = -2; i <= 2; ++i) b.Box({static_cast<float>(i) * 0.16f, 1.6f - 0.025f, 0.3f}, {0.1f, 0.05f, 0.08f});
    Lamps(b, 1.91f, 1.05f, 0.5f, {0.3f, 0.12f, 0.04f}, kHeadlight, 0.9f);
    Lamps(b, -1.91f, 1.05f, 0.5f, {0.3f, 0.12f, 0.04f}, kTaillight, 0.8f);
    for (float x : {-0.77f, 0.77f}) {
        // At 0.44 wide the limit is x = 0.768, so 0.77 is already as far out as these wheels can
        // go; a wider tyre grows inwards.
        Wheel(b, x, 1.4f, 0.56f, 0.44f);
        Wheel(b, x, -1.4f, 0.56f, 0.44f);
    }
}

void Descapotable(MeshBuilder& b) {  // no roof: two seats and a low windscreen
    b.Paint();
    b.Slab(0.88f, 0.86f, 0.28f, 0.72f, -2.05f, 2.05f, -2.0f, 1.9f);
    b.Color(kTrim);
    b.Box({0, 0.725f, -0.25f}, {1.5f, 0.02f, 1.4f});
    b.Color({0.35f, 0.2f, 0.12f});
    for (float x : {-0.38f, 0.38f}) {
        b.Box({x, 0.9f, -0.72f}, {0.52f, 0.38f, 0.14f});
        // The headrests start at 1.08, 0.01 below the top of the seat backs, so the two read as
        // one piece.
        b.Box({x, 1.16f, -0.74f}, {0.26f, 0.16f, 0.1f});
    }
    b.Color(kGlass);
    b.Slab(0.8f, 0.76f, 0.72f, 1.06f, 0.55f, 0.62f, 0.34f, 0.4f);
    b.Color(kChrome);
    // The chrome rail takes over at y = 1.06, where the leaning windscreen ends with z between
    // 0.34 and 0.4, and is a little longer and wider than that edge, so it caps the glass on every
    // side.
    b.Slab(0.82f, 0.78f, 1.06f, 1.1f, 0.3f, 0.42f, 0.3f, 0.42f);
    Bumpers(b, 2.07f, -2.07f, 0.36f, 0.84f, kChrome);
    FrontAndRearLamps(b, 1.98f, -2.04f, 0.6f, 0.6f);
    FourWheels(b, 0.82f, 1.35f, -1.35f, 0.33f, 0.26f);
}

void Limusina(MeshBuilder& b) {  // very long, pillars splitting a long row of windows
    b.Paint();
    b.Slab(0.86f, 0.86f, 0.28f, 0.74f, -2.2f, 2.2f, -2.15f, 2.15f);
    Cabin(b, 0.82f, 0.72f, 0.74f, 1.18f, -1.65f, 1.25f, -1.35f, 0.9f);
    b.Paint();
    // The cabin's glass is one unbroken piece, and these painted posts laid over it make it look
    // like a row of windows. Their outer faces at 0.84 lie beyond the glass at its widest, 0.82.
    for (float z : {-0.65f, 0.1f})
        for (float x : {-0.8f, 0.8f}) b.Box({x, 0.96f, z}, {0.08f, 0.44f, 0.12f});
    b.Color(kChrome);
    b.Box({-0.865f, 0.56f, 0}, {0.02f, 0.05f, 4.2f});
    b.Box({0.865f, 0.56f, 0}, {0.02f, 0.05f, 4.2f});
    b.Box({0, 0.56f, 2.18f}, {0.8f, 0.16f, 0.03f});
    Bumpers(b, 2.2f, -2.2f, 0.36f, 0.84f, kChrome);
    FrontAndRearLamps(b, 2.17f, -2.17f, 0.62f, 0.62f);
    FourWheels(b, 0.82f, 1.6f, -1.6f, 0.33f, 0.26f);
}

void Clasico(MeshBuilder& b) {  // round everywhere: a dome, round wings, round lamps
    b.Paint();
    b.Box({0, 0.42f, 0}, {1.5f, 0.3f, 3.7f});
    // The closing 0 and 90 keep the upper half of the ellipsoid, which makes a dome. The domes are
    // nested: the shell tops out at 1.05 and the glass starts inside it at 0.88, then the painted
    // cap starts at 1.08 inside the glass, so their open undersides stay out of sight.
    b.Sphere({0, 0.55f, -0.05f}, {0.78f, 0.5f, 1.9f}, 20, 8, 0, 90);
    b.Color(kGlass);
    b.Sphere({0, 0.88f, -0.25f}, {0.66f, 0.5f, 0.95f}, 18, 6, 0, 90);
    b.Paint();
    b.Sphere({0, 1.08f, -0.3f}, {0.6f, 0.3f, 0.76f}, 18, 5, 0, 90);
    for (float x : {-0.76f, 0.76f})
        for (float z : {-1.25f, 1.25f}) b.Sphere({x, 0.42f, z}, {0.2f, 0.36f, 0.48f}, 12, 6, 0, 90);
    b.Color(kHeadlight, 0.9f);
    b.Sphere({-0.5f, 0.68f, 1.5f}, vec3(0.13f), 10, 6);
    b.Sphere({0.5f, 0.68f, 1.5f}, vec3(0.13f), 10, 6);
    b.Color(kTaillight, 0.7f);
    b.Sphere({-0.5f, 0.6f, -1.82f}, vec3(0.08f), 8, 5);
    b.Sphere({0.5f, 0.6f, -1.82f}, vec3(0.08f), 8, 5);
    Bumpers(b, 1.9f, -1.9f, 0.34f, 0.76f, kChrome);
    FourWheels(b, 0.74f, 1.25f, -1.25f, 0.33f, 0.24f);
}

void Microauto(MeshBuilder& b) {  // tiny and tall, a bubble of glass with a white roof
    b.Paint();
    b.Slab(0.72f, 0.72f, 0.2f, 0.66f, -1.25f, 1.3f, -1.22f, 1.2f);
    b.Color(kGlass);
    b.Slab(0.7f, 0.6f, 0.66f, 1.42f, -1.15f, 1.05f, -0.98f, 0.35f);
    b.Color(kWhite);
    // Cabin would paint the roof, and this one is white, so glass and roof are built separately.
    // The roof still starts 0.02 below the top of the glass to close the seam.
    b.Slab(0.62f, 0.56f, 1.4f, 1.5f, -1.0f, 0.37f, -0.92f, 0.28f);
    b.Paint();
    b.Box({-0.705f, 1.0f, -0.3f}, {0.02f, 0.7f, 0.1f});  // door pillars
    b.Box({0.705f, 1.0f, -0.3f}, {0.02f, 0.7f, 0.1f});
    Bumpers(b, 1.32f, -1.28f, 0.3f, 0.7f);
    Lamps(b, 1.28f, 0.52f, 0.48f, {0.2f, 0.16f, 0.06f}, kHeadlight, 0.9f);
    Lamps(b, -1.26f, 0.52f, 0.5f, {0.16f, 0.16f, 0.06f}, kTaillight, 0.7f);
    FourWheels(b, 0.68f, 0.85f, -0.85f, 0.26f, 0.22f);
}

void Todoterreno(MeshBuilder& b) {  // a tall SUV with cladding and roof rails
    b.Color(kTrim);
    b.Box({0, 0.46f, 0}, {1.84f, 0.24f, 4.2f});
    b.Paint();
    b.Slab(0.9f, 0.9f, 0.58f, 1.0f, -2.05f, 2.05f, -2.02f, 1.95f);
    Cabin(b, 0.86f, 0.8f, 1.0f, 1.46f, -1.95f, 1.1f, -1.88f, 0.5f);
    b.Color(kChrome);
    // The rails span y = 1.545 to 1.595, above the roof's top at 1.53 and just under the ceiling
    // of 1.6. Raising the cabin needs new values here as well.
    b.Box({-0.6f, 1.57f, -0.7f}, {0.05f, 0.05f, 2.2f});
    b.Box({0.6f, 1.57f, -0.7f}, {0.05f, 0.05f, 2.2f});
    b.Box({0, 0.72f, 2.07f}, {1.0f, 0.18f, 0.04f});
    FrontAndRearLamps(b, 2.03f, -2.06f, 0.86f, 0.64f);
    FourWheels(b, 0.86f, 1.38f, -1.38f, 0.42f, 0.3f);
}

void Rally(MeshBuilder& b) {  // a hatch with a roof scoop, a big wing and a pod of lamps
    b.Paint();
    b.Slab(0.9f, 0.88f, 0.24f, 0.78f, -1.95f, 1.95f, -1.95f, 1.75f);
    Cabin(b, 0.84f, 0.7f, 0.78f, 1.3f, -1.8f, 0.75f, -1.6f, -0.1f);
    const vec3 stripe{0.08f, 0.12f, 0.42f};
    b.Color(stripe);
    b.Box({-0.905f, 0.52f, -0.2f}, {0.02f, 0.46f, 0.6f});
    b.Box({0.905f, 0.52f, -0.2f}, {0.02f, 0.46f, 0.6f});
    b.Box({0, 0.785f, 1.0f}, {0.3f, 0.02f, 1.5f});
    b.Color(kWhite);
    b.CylinderX({-0.92f, 0.52f, 0.5f}, 0.18f, 0.02f, 14);  // the door numbers
    b.CylinderX({0.92f, 0.52f, 0.5f}, 0.18f, 0.02f, 14);
    b.Color(kTrim);
    b.Box({0, 1.42f, -0.6f}, {0.36f, 0.1f, 0.5f});  // the roof scoop
    b.Box({-0.6f, 1.4f, -1.72f}, {0.06f, 0.2f, 0.1f});
    b.Box({0.6f, 1.4f, -1.72f}, {0.06f, 0.2f, 0.1f});
    b.Box({0, 0.45f, 2.0f}, {1.5f, 0.22f, 0.12f});
    // The flaps hang directly behind the rear tyres, whose rearmost point is z = -1.25 - 0.34 =
    // -1.59. They have to move with the rear axle.
    b.Box({-0.75f, 0.22f, -1.6f}, {0.3f, 0.3f, 0.03f});  // mud flaps
    b.Box({0.75f, 0.22f, -1.6f}, {0.3f, 0.3f, 0.03f});
    b.Paint();
    b.Box({0, 1.52f, -1.78f}, {1.7f, 0.06f, 0.36f});
    b.Color(kHeadlight, 1.0f);
    // Four lamps at x = -0.54, -0.18, 0.18 and 0.54, even about the middle, set into the front of
    // the dark bar, whose face is at z = 2.06.
    for (int i = 0; i < 4; ++i) b.CylinderZ({-0.54f + static_cast<float>(i) * 0.36f, 0.48f, 2.07f}, 0.11f, 0.05f, 12);
    Lamps(b, 1.76f, 0.66f, 0.6f, {0.3f, 0.1f, 0.06f}, kHeadlight, 0.8f);
    Lamps(b, -1.96f, 0.66f, 0.6f, {0.3f, 0.1f, 0.06f}, kTaillight, 0.7f);
    FourWheels(b, 0.84f, 1.25f, -1.25f, 0.34f, 0.3f);
}

// One row of the showroom: the name CarName returns, the paint that Paint() parts take, and the
// function that adds the parts. The builder is a plain function pointer, so a row can use a
// function or a lambda without captures.
struct CarModel {
    const char* name;
    engine::Color paint;
    void (*build)(MeshBuilder&);
};

// A row's position is the car's number, the same N that a "car:N" sprite names, so reordering rows
// changes which car existing sprites show. The number of rows must match kCarCount: extra rows do
// not compile, but missing ones would leave null builders for BuildCar to call.
const std::array<CarModel, kCarCount>& Models() {
    // Made on the first call and kept for the life of the process. The rows hold bare pointers
    // into what Shown() gives, so that text has to stay valid just as long.
    static const std::array<CarModel, kCarCount> models{{
        {engine::Shown("compacto").data(), {0.86f, 0.1f, 0.1f, 1}, Compacto},
        {engine::Shown("deportivo").data(), {1.0f, 0.82f, 0.08f, 1}, Deportivo},
        {engine::Shown("sedán").data(), {0.12f, 0.3f, 0.85f, 1}, [](MeshBuilder& b) { Sedan(b, false); }},
        {engine::Shown("pickup").data(), {1.0f, 0.45f, 0.05f, 1}, Pickup},
        {engine::Shown("furgoneta").data(), {0.95f, 0.95f, 0.96f, 1}, Furgoneta},
        {engine::Shown("fórmula").data(), {0.0f, 0.6f, 0.55f, 1}, Formula},
        {engine::Shown("jeep").data(), {0.42f, 0.46f, 0.18f, 1}, Jeep},
        {engine::Shown("autobús").data(), {0.15f, 0.62f, 0.2f, 1}, Autobus},
        {engine::Shown("policía").data(), {0.06f, 0.06f, 0.07f, 1}, [](MeshBuilder& b) { Sedan(b, true); }},
        {engine::Shown("muscle").data(), {0.42f, 0.1f, 0.65f, 1}, Muscle},
        {engine::Shown("camión").data(), {0.08f, 0.13f, 0.4f, 1}, Camion},
        {engine::Shown("buggy").data(), {0.6f, 0.9f, 0.1f, 1}, Buggy},
        {engine::Shown("monstruo").data(), {0.86f, 0.1f, 0.6f, 1}, Monstruo},
        {engine::Shown("descapotable").data(), {0.2f, 0.84f, 0.9f, 1}, Descapotable},
        {engine::Shown("limusina").data(), {0.72f, 0.74f, 0.78f, 1}, Limusina},
        {engine::Shown("clásico").data(), {1.0f, 0.56f, 0.7f, 1}, Clasico},
        {engine::Shown("microauto").data(), {0.45f, 0.72f, 1.0f, 1}, Microauto},
        {engine::Shown("todoterreno").data(), {0.45f, 0.28f, 0.15f, 1}, Todoterreno},
        {engine::Shown("rally").data(), {0.96f, 0.65f, 0.1f, 1}, Rally},
    }};
    return models;
}

}  // namespace

// An index outside the table gives an empty string, never null, so callers can print the result
// without a check.
const char* CarName(int index) {
    return index >= 0 && index < kCarCount ? Models()[static_cast<std::size_t>(index)].name : "";
}

// Outside the table this gives a default-made Color, so a caller that must tell a real paint from
// a bad index has to check the index itself.
engine::Color CarPaint(int index) {
    return index >= 0 && index < kCarCount ? Models()[static_cast<std::size_t>(index)].paint : engine::Color{};
}

// Unlike CarName and CarPaint, this takes the index as it is: it must be from 0 to kCarCount - 1.
// The picture code meets this by looping over just those numbers. A new mesh is built on each
// call, so a caller that needs one repeatedly should keep it, as the pictures do.
Shape BuildCar(int index, bool far) {
    const CarModel& m = Models()[static_cast<std::size_t>(index)];
    MeshBuilder b;
    // Set before the build, so that it is in force from the first part added.
    b.SetFar(far);
    m.build(b);
    // Runs once the whole car has been added and before Take() hands the mesh over, with the same
    // box that Wheel and Inside keep to.
    b.FitInto(kLo, kHi);
    Shape s;
    s.mesh = b.Take();
    s.paint = m.paint;
    // Set for the showroom's cars; BuildRivalCar leaves the field at its default, so code reading
    // it can treat the two kinds differently.
    s.ownPaint = true;
    return s;
}

namespace {

// ---- the rivals -----------------------------------------------------------------------
// Bodies of their own, never one of the showroom's, so that a rival is never taken for
// the player's car.

void Cupe(MeshBuilder& b) {  // a low coupé with a wedge body and a lip spoiler
    b.Paint();
    // The lower four corners, then the upper four, as for the showroom's wedge. The top falls only
    // from 0.78 to 0.62 here, so the nose stays taller than that car's.
    const vec3 body[8] = {{-0.9f, 0.26f, -2.05f}, {0.9f, 0.26f, -2.05f}, {0.9f, 0.26f, 2.1f},   {-0.9f, 0.26f, 2.1f},
                          {-0.88f, 0.78f, -2.0f}, {0.88f, 0.78f, -2.0f}, {0.86f, 0.62f, 2.06f}, {-0.86f, 0.62f, 2.06f}};
    b.Hexa(body);
    Cabin(b, 0.8f, 0.64f, 0.74f, 1.2f, -1.3f, 0.95f, -0.95f, 0.1f);
    b.Color(kTrim);
    b.Box({0, 0.86f, -1.95f}, {1.5f, 0.06f, 0.28f});
    Bumpers(b, 2.12f, -2.08f, 0.34f, 0.84f);
    FrontAndRearLamps(b, 2.06f, -2.06f, 0.56f, 0.6f);
    FourWheels(b, 0.84f, 1.35f, -1.35f, 0.34f, 0.28f);
}

void Familiar(MeshBuilder& b) {  // an estate: the roof runs to the tail, wood on the flanks, a roof box
    b.Paint();
    b.Slab(0.88f, 0.88f, 0.28f, 0.78f, -2.15f, 2.1f, -2.12f, 2.0f);
    Cabin(b, 0.84f, 0.76f, 0.78f, 1.32f, -2.06f, 1.0f, -2.0f, 0.2f);
    b.Color({0.55f, 0.33f, 0.16f});
    // The wood has a fixed colour and remains when the body is repainted. It reaches x = 0.895
    // against the body's 0.88.
    b.Box({-0.885f, 0.53f, -0.35f}, {0.02f, 0.3f, 3.1f});
    b.Box({0.885f, 0.53f, -0.35f}, {0.02f, 0.3f, 3.1f});
    b.Color(kChrome);
    b.Box({-0.62f, 1.44f, -0.9f}, {0.05f, 0.05f, 2.1f});
    b.Box({0.62f, 1.44f, -0.9f}, {0.05f, 0.05f, 2.1f});
    b.Color({0.16f, 0.16f, 0.18f});
    // The roof box ends at exactly 1.6, the ceiling of the car's box, and starts level with the
    // middle of the rails that carry it. A higher cabin would have to take the height out of this
    // box.
    b.Slab(0.5f, 0.42f, 1.44f, 1.6f, -1.7f, -0.1f, -1.6f, -0.2f);
    Bumpers(b, 2.13f, -2.17f, 0.36f, 0.86f, kChrome);
    FrontAndRearLamps(b, 2.05f, -2.15f, 0.64f, 0.62f);
    FourWheels(b, 0.82f, 1.4f, -1.45f, 0.34f, 0.26f);
}

void GranTurismo(MeshBuilder& b) {  // long bonnet, a fastback, stripes nose to tail, side pipes
    b.Paint();
    b.Slab(0.95f, 0.92f, 0.2f, 0.62f, -2.15f, 2.15f, -2.1f, 2.05f);
    b.Color(kGlass);
    b.Slab(0.84f, 0.6f, 0.62f, 1.06f, -1.95f, 0.45f, -0.85f, -0.2f);
    b.Paint();
    // Built by hand in place of Cabin to get a thinner roof, ending 0.04 above the glass. The roof
    // stripe at 1.11 rests on this top at 1.1.
    b.Slab(0.62f, 0.58f, 1.04f, 1.1f, -0.88f, -0.17f, -0.82f, -0.23f);
    b.Box({0, 0.68f, -2.02f}, {1.8f, 0.12f, 0.22f});  // the ducktail
    const vec3 stripe{0.1f, 0.25f, 0.8f};
    b.Color(stripe);
    for (float x : {-0.2f, 0.2f}) {
        b.Box({x, 0.63f, 1.15f}, {0.16f, 0.02f, 1.9f});
        b.Box({x, 1.11f, -0.52f}, {0.16f, 0.02f, 0.62f});
        // The ducktail's top is at 0.74, so this piece lies higher than the bonnet's stripe at
        // 0.63; the stripe is cut into three for that reason.
        b.Box({x, 0.75f, -2.02f}, {0.16f, 0.02f, 0.22f});
    }
    b.Color(kChrome);
    // The pipes run from z = -0.9 to 0.7, which fits between the rear tyre's front edge at -1.02
    // and the front tyre's back edge at 1.08.
    b.CylinderZ({-0.9f, 0.16f, -0.1f}, 0.06f, 1.6f, 8);
    b.CylinderZ({0.9f, 0.16f, -0.1f}, 0.06f, 1.6f, 8);
    Lamps(b, 2.12f, 0.46f, 0.62f, {0.36f, 0.1f, 0.06f}, kHeadlight, 0.9f);
    Lamps(b, -2.13f, 0.5f, 0.66f, {0.3f, 0.1f, 0.06f}, kTaillight, 0.8f);
    for (float x : {-0.86f, 0.86f}) {
        Wheel(b, x, 1.42f, 0.34f, 0.28f);
        Wheel(b, x, -1.38f, 0.36f, 0.34f);
    }
}

void HotRod(MeshBuilder& b) {  // an engine out in the open with its blower, fat wheels behind
    b.Paint();
    b.Slab(0.62f, 0.6f, 0.3f, 0.76f, -2.05f, 0.45f, -2.0f, 0.45f);
    b.Box({0, 0.5f, 1.2f}, {0.78f, 0.34f, 1.5f});
    b.Color(kChrome);
    b.Slab(0.36f, 0.34f, 0.3f, 0.86f, 1.9f, 2.16f, 1.95f, 2.12f);  // the grille
    b.Color(kTrim);
    // The stack is built upwards with its parts touching: the engine from 0.66 to 1.02, the blower
    // from 1.01 to 1.27, the intake from 1.27 to 1.43. Changing one height shifts what must sit
    // above it.
    b.Box({0, 0.84f, 1.05f}, {0.62f, 0.36f, 1.0f});  // the engine
    b.Color(kChrome);
    b.Box({0, 1.14f, 1.05f}, {0.42f, 0.26f, 0.56f});  // its blower
    b.Color(kTrim);
    b.Box({0, 1.35f, 1.1f}, {0.3f, 0.16f, 0.3f});
    b.Color(kChrome);
    b.CylinderZ({-0.4f, 0.62f, 0.95f}, 0.05f, 1.0f, 8);
    b.CylinderZ({0.4f, 0.62f, 0.95f}, 0.05f, 1.0f, 8);
    Cabin(b, 0.6f, 0.56f, 0.76f, 1.12f, -1.45f, -0.15f, -1.35f, -0.32f);
    // A small glow: in the picture it lifts the darkest light from 0.5 to 0.7, so the flames stay
    // vivid in shade but are still shaded, unlike the lamps.
    b.Color({1.0f, 0.55f, 0.05f}, 0.2f);  // flames down the flanks
    b.Box({-0.61f, 0.56f, -0.5f}, {0.02f, 0.14f, 1.1f});
    b.Box({0.61f, 0.56f, -0.5f}, {0.02f, 0.14f, 1.1f});
    b.Color({1.0f, 0.85f, 0.1f}, 0.2f);
    // The yellow core reaches x = 0.625, 0.005 beyond the orange at 0.62, so it shows on top of
    // it.
    b.Box({-0.615f, 0.56f, -0.2f}, {0.02f, 0.07f, 0.6f});
    b.Box({0.615f, 0.56f, -0.2f}, {0.02f, 0.07f, 0.6f});
    b.Color(kTrim);
    // Height 0.3 and z = 1.7 are the centre of the front wheels, whose radius is also 0.3; the
    // axle has to follow them.
    b.Box({0, 0.3f, 1.7f}, {1.3f, 0.06f, 0.08f});  // the front axle
    b.Color(kHeadlight, 0.9f);
    b.Sphere({-0.55f, 0.82f, 1.8f}, vec3(0.12f), 10, 6);
    b.Sphere({0.55f, 0.82f, 1.8f}, vec3(0.12f), 10, 6);
    Lamps(b, -2.03f, 0.6f, 0.42f, {0.16f, 0.12f, 0.06f}, kTaillight, 0.8f);
    for (float x : {-0.76f, 0.76f}) {
        Wheel(b, x, 1.7f, 0.3f, 0.16f);
        // At 0.48 wide the rear tyres are limited to x = 0.748, while the thin front ones keep
        // 0.76.
        Wheel(b, x, -1.45f, 0.5f, 0.48f);
    }
}

void Prototipo(MeshBuilder& b) {  // an endurance racer: flat and wide, a bubble canopy, a fin
    b.Paint();
    b.Slab(0.98f, 0.96f, 0.12f, 0.42f, -2.15f, 2.15f, -2.1f, 2.1f);
    for (float x : {-0.72f, 0.72f}) {
        b.Sphere({x, 0.42f, 1.35f}, {0.26f, 0.2f, 0.55f}, 12, 6, 0, 90);  // the wheel arches
        b.Sphere({x, 0.42f, -1.35f}, {0.26f, 0.22f, 0.6f}, 12, 6, 0, 90);
    }
    b.Color(kGlass);
    b.Sphere({0, 0.42f, 0.15f}, {0.45f, 0.44f, 0.95f}, 16, 6, 0, 90);
    b.Paint();
    // The fin's top at 1.02 is also the underside of the wing, which rests on it. The end plates
    // start at 0.69, well above the body at 0.42, and so hang from the wing.
    b.Slab(0.03f, 0.03f, 0.42f, 1.02f, -2.05f, -0.5f, -2.05f, -1.05f);  // the fin
    b.Box({-0.9f, 0.86f, -1.95f}, {0.04f, 0.34f, 0.4f});
    b.Box({0.9f, 0.86f, -1.95f}, {0.04f, 0.34f, 0.4f});
    b.Color(kTrim);
    b.Box({0, 1.05f, -1.95f}, {1.84f, 0.06f, 0.36f});  // the wing
    b.Color(kWhite);
    b.CylinderX({-0.975f, 0.27f, -0.2f}, 0.13f, 0.02f, 14);  // the race numbers
    b.CylinderX({0.975f, 0.27f, -0.2f}, 0.13f, 0.02f, 14);
    b.Color(kHeadlight, 1.0f);
    b.Box({-0.62f, 0.36f, 2.12f}, {0.34f, 0.06f, 0.05f});
    b.Box({0.62f, 0.36f, 2.12f}, {0.34f, 0.06f, 0.05f});
    b.Color(kTaillight, 0.9f);
    // A single bar across the tail, so it is added as one box and not through Lamps, which makes a
    // pair.
    b.Box({0, 0.36f, -2.12f}, {1.6f, 0.05f, 0.05f});
    FourWheels(b, 0.86f, 1.35f, -1.35f, 0.34f, 0.3f);
}

// A rival's row has no name, just its paint and its builder.
struct RivalModel {
    engine::Color paint;
    void (*build)(MeshBuilder&);
};

// The position in this table is the rival's index and is separate from the showroom's numbers. It
// needs kRivalCarCount rows, since a missing one would be left with a null builder.
const std::array<RivalModel, kRivalCarCount>& RivalModels() {
    static const std::array<RivalModel, kRivalCarCount> models{{
        {{0.9f, 0.2f, 0.2f, 1}, Cupe},
        {{0.16f, 0.42f, 0.3f, 1}, Familiar},
        {{0.94f, 0.94f, 0.92f, 1}, GranTurismo},
        {{0.55f, 0.05f, 0.08f, 1}, HotRod},
        {{0.1f, 0.35f, 0.9f, 1}, Prototipo},
    }};
    return models;
}

}  // namespace

Shape BuildRivalCar(int index, bool far) {  // each wears its own paint unless a material repaints it
    // The index is not checked and must be from 0 to kRivalCarCount - 1. The steps and their order
    // are those of BuildCar, so a change to how a car is finished probably belongs in both.
    const RivalModel& m = RivalModels()[static_cast<std::size_t>(index)];
    MeshBuilder b;
    b.SetFar(far);
    m.build(b);
    b.FitInto(kLo, kHi);
    Shape s;
    s.mesh = b.Take();
    s.paint = m.paint;
    return s;
}

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
// Parents, world and local placement, look-ups.
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

// Checks where objects stand in the world when they are moved, turned and given other parents, and
// how they are found by name, path, tag and layer. The first tests compare positions within a
// small tolerance. Two later ones demand the very same bits as a plain calculation written out in
// the test, because the engine takes shorter ways to a result that must not differ. Their objects
// run through states in order, so a step relies on those before it.
class Transforms : public EngineTest {};

// The tolerance absorbs the rounding that turns bring in: a quarter turn from Euler angles need
// not give exact zeros and ones.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacement) {
    engine::Object* car = Make("Auto");
    car->SetLocalPosition({1.7f, 0, 3});
    car->SetLocalRotation(engine::Quat::FromEuler({0, 90, 0}));
    car->SetLocalScale({2, 2, 2});
    engine::Object* point = Make("Punto");
    point->SetLocalPosition({1.7f, 1, 5});
    point->SetParent(car);
    ExpectNear(point->position(), {1.7f, 1, 5});
    // The parent is scaled by 2, so the point's own scale must have become one half to keep its
    // size in the world.
    ExpectNear(point->lossyScale(), {1, 1, 1});
    // The point lies {0, 1, 2} from the car in the world. With the car at {-3.6, 0, 3} it must
    // therefore be at {-3.6, 1, 5}.
    car->SetPosition({-3.6f, 0, 3});
    ExpectNear(point->position(), {-3.6f, 1, 5});
    point->SetParent(nullptr);
    ExpectNear(point->position(), {-3.6f, 1, 5});
    EXPECT_EQ(point->parent(), nullptr);
}

TEST_F(Transforms, TranslateMovesAlongTheObjectsOwnAxes) {
    engine::Object* box = Make("Caja");
    box->SetLocalPosition({0, 0, 10});
    box->Translate({0, 0, -2});
    ExpectNear(box->position(), {0, 0, 8});
    box->SetRotation(engine::Quat::FromEuler({0, 90, 0}));  // facing +x
    // After the turn the box's own z axis points along +x, so a step of -1 on it lowers x from 0
    // to -1 and leaves z at 8.
    box->Translate({0, 0, -1});
    ExpectNear(box->position(), {-1, 0, 8});
}

// The world matrix composed from scratch: each level's placement, multiplied out in full.
engine::Mat4 Afresh(const engine::Object& o) {
    const engine::Mat4 local = engine::Mat4::Compose(o.localPosition(), o.localRotation(), o.localScale());
    // The parent's matrix goes on the left, and the recursion ends at an object without a parent.
    // Nothing kept is used, which makes it a fair yardstick for WorldMatrix().
    return o.parent() ? Afresh(*o.parent()) * local : local;
}

// What is kept from frame to frame (a slide recomposes less) holds the same bits as the
// whole product, through turns, slides, signed zeros, a parent gone to infinity and back,
// and changes of parent.
TEST_F(Transforms, KeptWorldMatricesHoldTheBitsOfAFreshProduct) {
    engine::Object* road = Make("Ruta");
    engine::Object* car = Make("Auto", "", road);
    engine::Object* box = Make("Caja", "", car);
    engine::Object* other = Make("Otro");
    box->SetLocalPosition({0.5f, -0.0f, 2});
    box->SetLocalRotation(engine::Quat::FromEuler({0, 30, 0}));
    const float inf = std::numeric_limits<float>::infinity();
    // The steps run in this order on the same objects, each starting from the state the last one
    // left. Slides are placed after turns, scaling and changes of parent, where a matrix kept too
    // long would show.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the road slides",
         [&] {
             road->Translate({0, 0, -3});
         }},
        {"the road slides to -0",
         [&] {
             road->SetLocalPosition({-0.0f, -0.0f, -0.0f});
         }},
        {"the car slides",
         [&] {
             car->Translate({1.5f, 0, 0});
         }},
        {"the road turns",
         [&] {
             road->SetLocalRotation(engine::Quat::FromEuler({0, 90, 0}));
         }},
        {"the road slides again",
         [&] {
             road->Translate({0, 0, 7});
         }},
        {"the car grows",
         [&] {
             car->SetLocalScale({2, 2, 2});
         }},
        {"the car slides far",
         [&] {
             // Infinity times a zero in a matrix gives NaN, which a sum can't shed. The next step
             // shows that nothing of it stays behind in the kept matrix.
             car->SetLocalPosition({inf, 0, 0});
         }},
        {"the car comes back",
         [&] {
             car->SetLocalPosition({1, 0, 0});
         }},
        {"the box goes under another", [&] { box->SetParent(other, false); }},
        {"the other slides",
         [&] {
             other->Translate({0, 2, 0});
         }},
        {"the box is let go", [&] { box->SetParent(nullptr, false); }},
        {"the box slides alone",
         [&] {
             box->Translate({0, 0, 1});
         }},
        {"the box is back on the car", [&] { box->SetParent(car, false); }},
        {"the road slides last",
         [&] {
             road->Translate({0, 0, -1});
         }},
        {"the car is let go", [&] { car->SetParent(nullptr, false); }},
        {"the car slides alone",
         [&] {
             car->Translate({0, 0, 1});
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // All three are checked after each step, as a change to the road must reach the car and
        // the box below it. The other object is tested through the box while that hangs under it.
        for (const engine::Object* o : {road, car, box}) {
            const engine::Mat4 want = Afresh(*o);
            // Bytes are compared because == would take -0 for 0 and would never find a NaN equal
            // to itself.
            EXPECT_EQ(std::memcmp(o->WorldMatrix().m, want.m, sizeof want.m), 0) << what << ": " << o->name();
        }
    }
}

// A step of an unturned object is added as it is; the sum holds the bits of the turned
// step's, signed zeros and numbers out of range included.
TEST_F(Transforms, TranslateGivesTheBitsOfTheTurnedStep) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The second quaternion equals the first by value if its zeros are compared with ==, but not
    // in its bits.
    const engine::Quat none{}, negativeZeros{1, -0.0f, -0.0f, -0.0f}, halfTurn{0, 0, 1, 0},
        turned = engine::Quat::FromEuler({0, 30, 0});
    const struct {
        engine::Quat turn;
        engine::Vec3 at, step;
    } cases[] = {
        {none, {-9, 0, 120}, {0, 0, -0.25f}},
        {none, {-0.0f, -0.0f, -0.0f}, {-0.0f, 0, -0.0f}},
        {negativeZeros, {-0.0f, 0, 5}, {-0.0f, -0.0f, 0}},
        {negativeZeros, {3, -0.0f, 0}, {0, -0.0f, 1}},
        {none, {1, 2, 3}, {inf, 0, 0}},
        {none, {nan, 0, 1}, {-0.0f, 0, 0}},
        {engine::Quat{inf, 0, 0, 0}, {1, 1, 1}, {0, 0, 1}},
        {halfTurn, {0, 0, 10}, {0, 0, -1}},
        {turned, {-0.0f, 0, 0}, {-0.0f, 0, 2}},
    };
    for (const auto& c : cases) {
        engine::Object* o = Make("Prop");
        o->SetLocalRotation(c.turn);
        o->SetLocalPosition(c.at);
        // The full calculation, with the turn always applied. In the first case 120 and a step of
        // -0.25 give z = 119.75. The object has no parent, so its local position is all there is
        // to compare.
        const engine::Vec3 want = c.at + c.turn.Rotate(c.step);
        o->Translate(c.step);
        const engine::Vec3 got = o->localPosition();
        // The sign of zero counts: -0 plus -0 stays -0, but -0 plus 0 gives 0.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0)
            << "at " << c.at.x << " " << c.at.y << " " << c.at.z << ", step " << c.step.x << " " << c.step.y << " "
            << c.step.z << " got " << got.x << " " << got.y << " " << got.z;
    }
}

TEST_F(Transforms, LookUpsByNamePathAndTag) {
    engine::Object* canvas = Make("Canvas");
    engine::Object* panel = Make("Panel", "", canvas);
    engine::Object* label = Make("Texto", "", panel);
    label->SetTag("CameraPoint");
    EXPECT_EQ(E().Find("Canvas/Panel/Texto"), label);
    // A bare name finds an object at any depth, while a path must match as a whole.
    EXPECT_EQ(E().Find("Texto"), label);
    EXPECT_EQ(E().Find("Canvas/Nada"), nullptr);
    // From an object the path starts below it, so its own name is left out.
    EXPECT_EQ(canvas->Find("Panel/Texto"), label);
    EXPECT_EQ(label->Path(), "Canvas/Panel/Texto");
    EXPECT_EQ(E().FindWithTag("CameraPoint"), label);
    // The label isn't switched off itself. It drops out of the tag search because its parent is
    // inactive.
    panel->SetActive(false);
    EXPECT_EQ(E().FindWithTag("CameraPoint"), nullptr);  // only active objects
}

TEST_F(Transforms, NamedLayers) {
    EXPECT_EQ(project_.LayerFromName("Default"), 0);
    project_.layerNames[8] = "Obstaculo";
    EXPECT_EQ(project_.LayerFromName("Obstaculo"), 8);
    // An unknown name gives -1, which can't be mistaken for layer 0, the Default one.
    EXPECT_EQ(project_.LayerFromName("Nada"), -1);
}

}  // namespace
}  // namespace prueba

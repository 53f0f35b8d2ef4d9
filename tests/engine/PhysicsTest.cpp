// SPDX-License-Identifier: MIT
// Trigger contacts between box colliders.
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

using ::testing::ElementsAre;

// Places box colliders, runs frames and checks which trigger contacts are raised, then compares
// kept world boxes with fresh ones bit by bit. Box() gives each object a name that is also its
// label, so a contact reads as "caja:trigger auto" on one side and "auto:trigger caja" on the
// other. Contacts() takes those lines out of the shared list of steps. Positions and sizes can be
// changed freely between frames; the contact tests look at the result after the next Frames call.
class Triggers : public EngineTest {
protected:
    // The trigger flag and the size are set after the collider is added, so a caller must not run
    // a frame in between. By default the box is a unit cube, reaching 0.5 to each side of its
    // centre.
    engine::BoxCollider* Box(const std::string& name, engine::Vec3 at, bool trigger, engine::Vec3 size = {1, 1, 1}) {
        engine::Object* o = Make(name, name);
        o->SetLocalPosition(at);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->isTrigger = trigger;
        c->size = size;
        return c;
    }
    // Returns the contacts since the last call. The whole list is cleared, other steps included,
    // so a second call in a row finds nothing.
    std::vector<std::string> Contacts() {
        std::vector<std::string> out;
        for (const auto& s : Steps())
            if (s.find(":trigger ") != std::string::npos) out.push_back(s);
        Steps().clear();
        return out;
    }
};

TEST_F(Triggers, ContactIsRaisedOnBothObjectsOnceWhileOverlapping) {
    Box("caja", {0, 0, 0}, true);
    // The boxes cover z from -0.5 to 0.5 and from 2.5 to 3.5, a gap of 2.
    auto* car = Box("auto", {0, 0, 3}, false);
    Frames(2);
    EXPECT_TRUE(Contacts().empty());
    // Now auto covers z from 0 to 1 and overlaps caja by half a unit.
    car->object().SetPosition({0, 0, 0.5f});
    Frames(1);
    EXPECT_THAT(Contacts(), ElementsAre("caja:trigger auto", "auto:trigger caja"));
    Frames(5);
    // Staying inside raises nothing more: only the frame in which the overlap begins does.
    EXPECT_TRUE(Contacts().empty());
}

TEST_F(Triggers, RaisedAgainAfterSeparatingAndMeetingAgain) {
    Box("caja", {0, 0, 0}, true);
    auto* car = Box("auto", {0, 0, 0.5f}, false);
    Frames(1);
    EXPECT_EQ(Contacts().size(), 2u);
    car->object().SetPosition({0, 0, 5});
    // A frame has to pass with the boxes apart, or moving away and back would look like one
    // unbroken overlap.
    Frames(1);
    car->object().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Contacts().size(), 2u);
}

// The pass keeps last frame's pairs in the order it found them: a pair that takes another's
// place in that order, or pairs that change places, must still be told apart.
TEST_F(Triggers, PairsTakingEachOthersPlacesInTheSweepAreToldApart) {
    auto* car = Box("auto", {0, 0, 0.5f}, true);
    Box("uno", {0, 0, 0}, false);
    Box("dos", {0, 0, 10}, false);
    // auto covers z from 0 to 1 and touches only uno, as dos begins at 9.5.
    Frames(1);
    EXPECT_THAT(Contacts(), ElementsAre("auto:trigger uno", "uno:trigger auto"));
    car->object().SetPosition({0, 0, 10.5f});  // one pair found, another than before
    Frames(1);
    EXPECT_THAT(Contacts(), ElementsAre("auto:trigger dos", "dos:trigger auto"));
    // Centred on 10.5 with a length of 30, auto reaches from -4.5 to 25.5 and covers both. dos was
    // already met in the last frame, so only uno is new.
    car->size = {1, 1, 30};  // both at once, the old one no longer first in the sweep
    Frames(1);
    EXPECT_THAT(Contacts(), ElementsAre("auto:trigger uno", "uno:trigger auto"));
    // Back to unit size at 12, auto begins at 11.5, past the end of dos at 10.5, so both pairs
    // end.
    car->object().SetPosition({0, 0, 12});
    car->size = {1, 1, 1};
    Frames(2);
    EXPECT_TRUE(Contacts().empty());
    car->object().SetPosition({0, 0, 0.5f});
    Frames(1);
    EXPECT_THAT(Contacts(), ElementsAre("auto:trigger uno", "uno:trigger auto"));
}

TEST_F(Triggers, ColliderSwitchedOffAndOnWhileOverlappingMeetsAgain) {
    auto* box = Box("caja", {0, 0, 0}, true);
    Box("auto", {0, 0, 0.5f}, false);
    Frames(1);
    // Called only to throw away the first meeting.
    Contacts();
    box->SetEnabled(false);
    // The frame with the collider off is what ends the pair; the boxes themselves do not move in
    // this test.
    Frames(1);
    box->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Contacts().size(), 2u);
    // The same again with the whole object switched off instead of the component.
    box->object().SetActive(false);
    Frames(1);
    box->object().SetActive(true);
    Frames(1);
    EXPECT_EQ(Contacts().size(), 2u);
}

TEST_F(Triggers, PairsThatMustNotMeet) {
    struct Case {
        const char* what;
        bool triggerA, triggerB;
        int layerA, layerB;
        bool meet;
    };
    const Case cases[] = {
        {"trigger and solid", true, false, 0, 0, true}, {"two triggers", true, true, 0, 0, true},
        {"two solids", false, false, 0, 0, false},      {"layers that do not meet", true, false, 8, 9, false},
        {"layer with itself", true, false, 9, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls these two only around the whole test, so they are called by hand to
        // give each case a fresh start. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        project_.SetMeet(8, 9, false);
        auto* a = Box("a", {0, 0, 0}, c.triggerA);
        auto* b = Box("b", {0, 0, 0.2f}, c.triggerB);
        // Layers are set before the first frame, so the contact pass does not see the boxes on
        // their starting layers.
        a->object().SetLayer(c.layerA);
        b->object().SetLayer(c.layerB);
        Frames(1);
        // One meeting writes two lines, one on each object.
        EXPECT_EQ(Contacts().size(), c.meet ? 2u : 0u);
    }
}

TEST_F(Triggers, ColliderIsScaledAndPlacedByItsTransform) {
    auto* wide = Box("ancha", {0, 0, 0}, true);
    wide->object().SetLocalScale({4, 1, 1});  // reaches x = 2
    // lado begins at x = 1.8, inside the 2 that ancha reaches when scaled but far from the 0.5 it
    // would reach unscaled.
    Box("lado", {2.3f, 0, 0}, false);
    Frames(1);
    EXPECT_EQ(Contacts().size(), 2u);
    engine::Object* parent = Make("Padre");
    parent->SetLocalPosition({0, 0, 10});
    auto* child = Box("hijo", {0, 0, 0}, true);
    // With false the local position is kept, so the child lands at z = 10 with its parent instead
    // of staying at the origin.
    child->object().SetParent(parent, false);
    Frames(1);
    EXPECT_TRUE(Contacts().empty());  // moved away with its parent
    EXPECT_EQ(child->object().position(), (engine::Vec3{0, 0, 10}));
}

// A box kept from move to move (one that only slid is worked out from its last column)
// holds the bits of the same box worked out afresh, through slides, turns, scales, a
// changed centre and size, signed zeros and changes of parent.
TEST_F(Triggers, KeptBoxesHoldTheBitsOfAFreshOne) {
    engine::Object* road = Make("Ruta");
    engine::BoxCollider* car = Box("auto", {1, 0, 5}, false, {1.6f, 1, 3.4f});
    engine::BoxCollider* hurt = Box("golpe", {0, 0.2f, 0}, true, {1.2f, 0.8f, 2.6f});
    engine::Object& carObject = car->object();
    engine::Object& hurtObject = hurt->object();
    // The chain is road, car, hurt box: a move of the road has to reach the boxes of both
    // colliders below it.
    carObject.SetParent(road, false);
    hurtObject.SetParent(&carObject, false);
    // The steps add up: each starts from the state the one before it left, so their order is part
    // of the test.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the road slides",
         [&] {
             road->Translate({0, 0, -3});
         }},
        {"the car slides",
         [&] {
             carObject.Translate({0.5f, 0, 0});
         }},
        {"the car turns",
         [&] {
             // After a turn the box around the car depends on more than its position, and the
             // slide that follows has to keep the turned extents.
             carObject.SetLocalRotation(engine::Quat::FromEuler({0, 20, 5}));
         }},
        {"the car slides turned",
         [&] {
             carObject.SetLocalPosition({-1, 0, 4});
         }},
        {"the hurt box moves its centre",
         [&] {
             // No transform changes here, only a field of the collider, and the kept box must
             // notice it all the same.
             hurt->center = {0, 0.1f, -0.3f};
         }},
        {"the road slides again",
         [&] {
             road->Translate({0, 0, -0.25f});
         }},
        {"the hurt box grows",
         [&] {
             hurt->size = {2, 1, 3};
         }},
        {"the road is scaled",
         [&] {
             road->SetLocalScale({1, 2, 0.5f});
         }},
        {"the car slides to -0",
         [&] {
             // -0 equals 0 in a comparison but has another sign bit, so a shortcut in the sums
             // could show up here.
             carObject.SetLocalPosition({-0.0f, -0.0f, -0.0f});
         }},
        {"the hurt box's centre goes to -0 and the car slides",
         [&] {
             // Two changes before the box is read again: the slide must not hide the new centre.
             hurt->center = {-0.0f, 0, -0.0f};
             carObject.Translate({0, 0, 1});
         }},
        {"the hurt box is let go", [&] { hurtObject.SetParent(nullptr, false); }},
        {"the hurt box slides alone",
         [&] {
             hurtObject.Translate({0, 0, 2});
         }},
        {"the hurt box is back on the car", [&] { hurtObject.SetParent(&carObject, false); }},
        {"the car slides last",
         [&] {
             carObject.Translate({0, 0, -1});
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // Both boxes are read after each step, even if only one moved, so that the next step meets
        // boxes that were worked out before it.
        for (const engine::BoxCollider* kept : {car, hurt}) {
            const engine::Object& o = kept->object();
            // A new collider given the same local transform, centre, size and parent has no
            // earlier box to start from. No frame runs in this test, so the extra boxes raise no
            // contacts.
            engine::BoxCollider* fresh = Box("nueva", o.localPosition(), kept->isTrigger, kept->size);
            fresh->center = kept->center;
            fresh->object().SetLocalRotation(o.localRotation());
            fresh->object().SetLocalScale(o.localScale());
            // False again keeps the local values just copied; otherwise the fresh box would not
            // stand where the kept one does.
            fresh->object().SetParent(o.parent(), false);
            const engine::BoxCollider::Box& got = kept->WorldBox();
            const engine::BoxCollider::Box& want = fresh->WorldBox();
            // Bytes are compared because == would let a 0 pass for a -0.
            EXPECT_EQ(std::memcmp(&got.min, &want.min, sizeof want.min), 0) << what << ": " << o.name();
            EXPECT_EQ(std::memcmp(&got.max, &want.max, sizeof want.max), 0) << what << ": " << o.name();
        }
    }
}

}  // namespace
}  // namespace prueba

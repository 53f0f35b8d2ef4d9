// SPDX-License-Identifier: MIT
// Parents, world and local placement, look-ups.
#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

class Transforms : public EngineTest {};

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
    ExpectNear(point->lossyScale(), {1, 1, 1});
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
    box->Translate({0, 0, -1});
    ExpectNear(box->position(), {-1, 0, 8});
}

TEST_F(Transforms, LookUpsByNamePathAndTag) {
    engine::Object* canvas = Make("Canvas");
    engine::Object* panel = Make("Panel", "", canvas);
    engine::Object* label = Make("Texto", "", panel);
    label->SetTag("CameraPoint");
    EXPECT_EQ(E().Find("Canvas/Panel/Texto"), label);
    EXPECT_EQ(E().Find("Texto"), label);
    EXPECT_EQ(E().Find("Canvas/Nada"), nullptr);
    EXPECT_EQ(canvas->Find("Panel/Texto"), label);
    EXPECT_EQ(label->Path(), "Canvas/Panel/Texto");
    EXPECT_EQ(E().FindWithTag("CameraPoint"), label);
    panel->SetActive(false);
    EXPECT_EQ(E().FindWithTag("CameraPoint"), nullptr);  // only active objects
}

TEST_F(Transforms, NamedLayers) {
    EXPECT_EQ(project_.LayerFromName("Default"), 0);
    project_.layerNames[8] = "Obstaculo";
    EXPECT_EQ(project_.LayerFromName("Obstaculo"), 8);
    EXPECT_EQ(project_.LayerFromName("Nada"), -1);
}

}  // namespace
}  // namespace prueba

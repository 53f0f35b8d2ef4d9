// SPDX-License-Identifier: MIT
// Templates and their copies, destruction, and objects that survive scene loads.
#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

// Checks how objects are copied from a model, destroyed, and carried over from one scene to the
// next. A model is either an object made in the test or a template file, and Spawn turns it into a
// separate running copy. The Recorder components write the steps they go through into a shared
// list, which the tests read to see what ran. Requests such as Destroy and LoadScene take effect
// at the end of a frame, so the tests run one before looking at the result.
class Spawning : public EngineTest {};

TEST_F(Spawning, CopyReferencesPointIntoTheCopy) {
    engine::Object* outside = Make("Fuera");
    engine::Object* model = Make("Auto", "auto");
    engine::Object* wheel = Make("Rueda", "rueda", model);
    auto* r = model->GetComponent<Recorder>();
    r->Other = wheel;
    r->Peer = wheel->GetComponent<Recorder>();
    // One reference for each case: to a child of the model, to an object outside it, and to the
    // model itself.
    r->Many = {engine::Ref<engine::Object>(wheel), engine::Ref<engine::Object>(outside),
               engine::Ref<engine::Object>(model)};
    // The model is switched off before the copy is made, yet the copy must come out active.
    model->SetActive(false);

    engine::Object* copy = E().Spawn(engine::Template{model}, {1, 2, 3}, engine::Quat::Identity());
    ASSERT_NE(copy, nullptr);
    engine::Object* copyWheel = copy->Find("Rueda");
    ASSERT_NE(copyWheel, nullptr);
    auto* c = copy->GetComponent<Recorder>();
    EXPECT_EQ(c->Other.get(), copyWheel);
    EXPECT_EQ(c->Peer.get(), copyWheel->GetComponent<Recorder>());
    ASSERT_EQ(c->Many.size(), 3u);
    EXPECT_EQ(c->Many[0].get(), copyWheel);
    EXPECT_EQ(c->Many[1].get(), outside);  // outside the model: kept
    EXPECT_EQ(c->Many[2].get(), copy);
    EXPECT_EQ(c->Label, "auto");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->position(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(model->GetComponent<Recorder>()->Other.get(), wheel);  // the model is untouched
}

TEST_F(Spawning, TemplateFileCopiesAtTheTemplatesPlace) {
    WriteFile("templates/Caja.json", R"({"name": "Caja", "position": [0, 1, 5], "tag": "Caja",
        "components": [{"type": "Recorder", "Label": "caja", "Other": "@Caja/Tapa"}],
        "children": [{"name": "Tapa", "position": [0, 0.5, 0]}]})");
    engine::Template t = E().FindTemplate("Caja");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t.root->activeInHierarchy());  // a model never runs
    EXPECT_TRUE(Steps().empty());
    engine::Object* copy = E().Spawn(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), (engine::Vec3{0, 1, 5}));
    EXPECT_EQ(copy->tag(), "Caja");
    EXPECT_EQ(copy->GetComponent<Recorder>()->Other.get(), copy->Find("Tapa"));
    EXPECT_THAT(Steps(), ::testing::ElementsAre("caja:create", "caja:enable"));
    // The same root both times: the second look-up returns the template already loaded.
    EXPECT_EQ(E().FindTemplate("Caja").root.get(), t.root.get());  // read once
}

TEST_F(Spawning, MissingTemplateIsAnErrorNotACrash) {
    EXPECT_FALSE(E().FindTemplate("NoExiste"));
    EXPECT_EQ(E().Spawn(engine::Template{}), nullptr);
    // One error from the look-up of the unknown name and one from spawning an empty template.
    EXPECT_EQ(ErrorLines().size(), 2u);
}

TEST_F(Spawning, DestroyAtOnceAtEndOfFrameAndReferencesTurnNull) {
    engine::Object* a = Make("A", "a");
    engine::Object* b = Make("B", "b");
    engine::Ref<engine::Object> refA(a), refB(b);
    E().DestroyImmediate(a);
    EXPECT_FALSE(refA);
    // Unlike DestroyImmediate, this leaves the object in place until the frame ends, so refB still
    // holds here and is empty after Frames(1).
    E().Destroy(b);
    EXPECT_TRUE(refB);
    Frames(1);
    EXPECT_FALSE(refB);
}

TEST_F(Spawning, ObjectKeptAcrossLoadsSurvivesTheOthersGo) {
    WriteScene("Uno", R"({"name": "Escena1", "components": [{"type": "Recorder", "Label": "uno"}]})");
    WriteScene("Dos", R"({"name": "Escena2"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    engine::Object* keep = Make("Siempre", "siempre");
    E().KeepAcrossLoads(keep);
    Frames(1);
    // Drops the steps of creation and the first frame, leaving those the change of scene causes.
    Steps().clear();
    E().LoadScene(1);
    EXPECT_EQ(E().sceneName(), "Uno");  // at the end of the frame
    Frames(1);
    EXPECT_EQ(E().sceneName(), "Dos");
    EXPECT_THAT(Steps(), ::testing::Contains("uno:destroy"));
    EXPECT_THAT(Steps(), ::testing::Not(::testing::Contains("siempre:destroy")));
    EXPECT_NE(E().Find("Siempre"), nullptr);
    EXPECT_NE(E().Find("Escena2"), nullptr);
    EXPECT_EQ(E().Find("Escena1"), nullptr);
}

}  // namespace
}  // namespace prueba

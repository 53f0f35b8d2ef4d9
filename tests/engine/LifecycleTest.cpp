// SPDX-License-Identifier: MIT
// The order in which the engine calls the steps of components.
#include <algorithm>
#include <thread>

#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

using ::testing::ElementsAre;

// Drives the engine through scene loads, spawns, switching on and off, destruction and mail, and
// checks the order of the resulting steps. Recorder components write "label:step" lines into one
// shared list, read through Steps() or filtered by StepsOf(). A test builds its objects, runs
// frames with Frames(n) and compares the list. The list keeps growing until it is cleared, so
// tests clear it between phases to leave out the steps of their own setup.
class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, SceneLoadRunsEveryCreationStepBeforeAnyFirstFrameStep) {
    WriteScene("Uno", R"({"name": "A", "components": [{"type": "Recorder", "Label": "a"}]},
                       {"name": "B", "components": [{"type": "Recorder", "Label": "b"}],
                        "children": [{"name": "C", "components": [{"type": "Recorder", "Label": "c"}]}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    // Create and enable come as a pair for one component before the next gets its own, and the
    // parent B comes before its child C.
    EXPECT_THAT(Steps(), ElementsAre("a:create", "a:enable", "b:create", "b:enable", "c:create", "c:enable"));
    Steps().clear();
    Frames(1);
    // All starts come before the first frame step, so a frame step can count on the others loaded
    // with it having started.
    EXPECT_THAT(Steps(), ElementsAre("a:start", "b:start", "c:start", "a:frame", "b:frame", "c:frame"));
}

TEST_F(Lifecycle, SpawnedObjectGetsItsFirstFrameStepInTheNextFrame) {
    engine::Object* model = Make("Modelo", "m");
    // With the model switched off, only the copy can write steps. The copy still comes up active,
    // as its enable step shows.
    model->SetActive(false);
    Frames(1);
    Steps().clear();

    engine::Object* copy = E().Spawn(engine::Template{model});
    ASSERT_NE(copy, nullptr);
    // The new label tells later steps of the copy from those already written under "m" during the
    // spawn.
    copy->GetComponent<Recorder>()->Label = "copia";
    EXPECT_THAT(Steps(), ElementsAre("m:create", "m:enable"));  // at the spawn, with the model's label
    Steps().clear();
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("copia:start", "copia:frame"));
}

TEST_F(Lifecycle, ObjectSpawnedDuringFrameStepsStartsNextFrame) {
    engine::Object* model = Make("Modelo", "m");
    model->SetActive(false);
    struct SpawnsOnFrame : engine::Component {
        engine::Template model;
        // Limits the spawner to a single copy, so the starts and frame steps of the second frame
        // belong to that one.
        bool done = false;
        static void Describe(engine::TypeBuilder<SpawnsOnFrame>&) {}
        void OnFrame() override {
            if (!done) engine().Spawn(model);
            done = true;
        }
    };
    engine::Registry::Register<SpawnsOnFrame>("SpawnsOnFrame");
    Make("S")->AddComponent<SpawnsOnFrame>()->model = engine::Template{model};
    Steps().clear();
    Frames(1);
    // The copy was created inside the frame but has to wait for the next one to start.
    EXPECT_THAT(StepsOf("start"), ::testing::IsEmpty());
    EXPECT_THAT(StepsOf("create"), ElementsAre("m:create"));
    Frames(1);
    EXPECT_THAT(StepsOf("start"), ElementsAre("m:start"));
    // The list was not cleared after the first frame, so a single entry also proves that the copy
    // had no frame step in the frame that spawned it.
    EXPECT_THAT(StepsOf("frame"), ElementsAre("m:frame"));
}

// A frame step that switches components further on, in a list of more than 64: each of
// them runs its step in that frame if it is runnable when its turn comes.
TEST_F(Lifecycle, AStepThatSwitchesComponentsFurtherOnIsSeenAtTheirTurn) {
    struct Switch : engine::Component {
        std::vector<engine::Object*> off, on, gone;
        static void Describe(engine::TypeBuilder<Switch>&) {}
        void OnFrame() override {
            for (engine::Object* o : off) o->SetActive(false);
            for (engine::Object* o : on) o->SetActive(true);
            for (engine::Object* o : gone) engine().DestroyImmediate(o);
            // The lists are emptied after use, otherwise the next frame would switch the same
            // objects again and destroy one that is already gone.
            off.clear();
            on.clear();
            gone.clear();
        }
    };
    engine::Registry::Register<Switch>("Switch");
    std::vector<engine::Object*> r;
    for (int i = 0; i < 10; ++i) r.push_back(Make("R", "r" + std::to_string(i)));
    // S is made between r9 and r10, so when its frame step runs, r0 to r9 have had their turn and
    // r10 to r79 are still to come.
    Switch* s = Make("S")->AddComponent<Switch>();
    for (int i = 10; i < 80; ++i) r.push_back(Make("R", "r" + std::to_string(i)));
    // Gets the start steps of all 80 recorders out of the way, so that r40 and r70 come back later
    // as started components.
    Frames(1);
    r[40]->SetActive(false);  // started, then switched off
    r[70]->SetActive(false);
    Frames(1);
    // Builds the frame steps of r0 to r79 in order of creation, leaving out the given numbers.
    const auto expected = [](std::initializer_list<int> skipped) {
        std::vector<std::string> steps;
        for (int i = 0; i < 80; ++i)
            if (std::find(skipped.begin(), skipped.end(), i) == skipped.end())
                steps.push_back("r" + std::to_string(i) + ":frame");
        return steps;
    };
    s->off = {r[5], r[20], r[66]};  // r5 has had its turn in this frame
    s->on = {r[40], r[70]};
    s->gone = {r[30]};
    Steps().clear();
    Frames(1);
    // r20 and r66 went off and r30 was destroyed before their turn. r40 and r70 came on in time
    // and run in this same frame.
    EXPECT_EQ(StepsOf("frame"), expected({20, 30, 66}));
    Steps().clear();
    Frames(1);
    // r5 joins the missing ones only now, since it had already run when it was switched off.
    EXPECT_EQ(StepsOf("frame"), expected({5, 20, 30, 66}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    engine::Object* o = Make("O");
    o->SetActive(false);
    o->AddComponent<Recorder>()->Label = "o";
    // Frames alone do not create a component on an inactive object.
    Frames(2);
    EXPECT_TRUE(Steps().empty());
    o->SetActive(true);
    EXPECT_THAT(Steps(), ElementsAre("o:create", "o:enable"));
    Frames(1);
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    // Switching off and on again repeats enable but neither create nor start: those two come once
    // in a component's life.
    EXPECT_THAT(Steps(), ElementsAre("o:create", "o:enable", "o:start", "o:frame", "o:disable", "o:enable", "o:frame"));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButStartsOnlyOnceEnabled) {
    engine::Object* o = Make("O");
    auto* r = o->AddComponent<Recorder>();
    r->Label = "r";
    r->SetEnabled(false);
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("r:create", "r:enable", "r:disable"));
    Steps().clear();
    r->SetEnabled(true);
    // Enable runs inside the SetEnabled call, while start waits for the next frame and comes just
    // before the first frame step.
    EXPECT_THAT(Steps(), ElementsAre("r:enable"));
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("r:enable", "r:start", "r:frame"));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildrenAndDestroyRunsDestroyedSteps) {
    engine::Object* parent = Make("P", "p");
    Make("C", "c", parent);
    Frames(1);
    Steps().clear();
    parent->SetActive(false);
    EXPECT_THAT(Steps(), ElementsAre("p:disable", "c:disable"));
    EXPECT_FALSE(parent->Find("C")->activeInHierarchy());
    // The child keeps its own switch on; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(parent->Find("C")->activeSelf());
    Steps().clear();
    E().Destroy(parent);
    EXPECT_TRUE(Steps().empty());  // at the end of the frame
    Frames(1);
    // Destroyed steps go from child to parent, the reverse of the disable order. No second disable
    // appears, as both were already off.
    EXPECT_THAT(Steps(), ElementsAre("c:destroy", "p:destroy"));
    EXPECT_EQ(E().Find("P"), nullptr);
}

TEST_F(Lifecycle, NeverActivatedObjectGetsNoDestroyedStep) {
    engine::Object* o = Make("O");
    o->SetActive(false);
    o->AddComponent<Recorder>()->Label = "o";
    E().DestroyImmediate(o);
    // Without a create step there is no destroy step to match it.
    EXPECT_TRUE(Steps().empty());
}

TEST_F(Lifecycle, DestroyAfterSecondsCountsGameTime) {
    engine::Object* o = Make("O", "o");
    E().Destroy(o, 0.5f);
    // Half a second is 30 frames of 1/60 s, so after 29 the object must still be there.
    Frames(29);
    EXPECT_NE(E().Find("O"), nullptr);
    E().SetTimeScale(0);
    Frames(100);
    EXPECT_NE(E().Find("O"), nullptr);
    E().SetTimeScale(1);
    // The 100 frames at scale 0 added nothing, so this one is the thirtieth that counts.
    Frames(1);
    EXPECT_EQ(E().Find("O"), nullptr);
}

TEST_F(Lifecycle, DestroyWithNoDelayRemovesAtTheEndOfTheFirstFrame) {
    struct SelfRemoving : engine::Component {
        static void Describe(engine::TypeBuilder<SelfRemoving>&) {}
        void OnStart() override { engine().Destroy(&object(), 0.0f); }
    };
    engine::Registry::Register<SelfRemoving>("SelfRemoving");
    engine::Object* o = Make("O", "o");
    o->AddComponent<SelfRemoving>();
    Frames(1);
    // A delay of zero asked for in the start step still leaves the object its frame step; disable
    // and destroy follow in the same frame.
    EXPECT_THAT(Steps(), ElementsAre("o:create", "o:enable", "o:start", "o:frame", "o:disable", "o:destroy"));
}

TEST_F(Lifecycle, FrameTimeIsClampedAndScaled) {
    E().timeSettings().fixedStep = false;
    E().Frame(2.0);
    // The 2 seconds passed in are cut down to a third of a second.
    EXPECT_FLOAT_EQ(E().deltaTime(), 1.0f / 3.0f);
    E().SetTimeScale(0.5f);
    E().Frame(0.1);
    EXPECT_FLOAT_EQ(E().deltaTime(), 0.05f);
    E().timeSettings().fixedStep = true;
    E().Frame(5.0);
    // With a fixed step the 5 seconds passed in do not count: the step is 1/60 s, halved by the
    // time scale still set from above.
    EXPECT_FLOAT_EQ(E().deltaTime(), 0.5f / 60.0f);
}

// Answers of outside work come in from other threads and are run at the start of the
// next frame, before any step, in the order they arrived; one for a component that is
// gone by then is dropped.
TEST_F(Lifecycle, MailFromOtherThreadsArrivesAtTheStartOfTheNextFrameInOrder) {
    engine::Object* a = Make("A", "a");
    engine::Object* b = Make("B", "b");
    Frames(1);
    Steps().clear();
    const Recorder& ra = *a->GetComponent<Recorder>();
    const Recorder& rb = *b->GetComponent<Recorder>();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) E().mailbox().Post(ra, [i] { Steps().push_back("mail a" + std::to_string(i)); });
        E().mailbox().Post(rb, [] { Steps().push_back("mail b"); });
    });
    // Joined before the list is read and before b is destroyed, so the worker no longer touches
    // either.
    worker.join();
    EXPECT_TRUE(Steps().empty());  // nothing runs off the frame
    // The mail for b is already waiting at this point, which makes it the one to be dropped.
    E().DestroyImmediate(b);
    Steps().clear();
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("mail a0", "mail a1", "mail a2", "a:frame"));
    EXPECT_TRUE(E().mailbox().empty());
}

}  // namespace
}  // namespace prueba

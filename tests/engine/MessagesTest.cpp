// SPDX-License-Identifier: MIT
// Requests by name, delayed calls by name, and instance slots.
#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sends requests by name to objects and their ancestors, delays calls by name, passes focus
// changes to listeners and checks what an instance slot reads across scene changes. Recorders
// write the operations that reach them into the shared list of steps, and failed requests show up
// in ErrorLines(). Tests check both sides, so that a request that finds nobody, or an argument of
// the wrong kind, is reported rather than lost. Delays are counted in frames of 1/60 s of game
// time.
class Messages : public EngineTest {};

TEST_F(Messages, RequestReachesEveryComponentOfTheObjectWithThatOperation) {
    engine::Object* o = Make("O", "a");
    // Labels the Recorder added next, so the two on this object can be told apart.
    NextLabel() = "b";
    o->AddComponent<Recorder>();
    NextLabel() = "r";
    o->AddComponent<engine::BoxCollider>();  // has no Ping: not an error
    Steps().clear();
    o->SendMessage("Ping");
    // Both recorders answer, in the order they were added.
    EXPECT_THAT(Steps(), ElementsAre("a:Ping", "b:Ping"));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(Messages, ArgumentsOfEachKindReachTheirOperation) {
    engine::Object* o = Make("O", "a");
    // The exact type matters: the kind of the argument has to fit the one the operation takes.
    o->SendMessage("Set", std::int32_t{7});
    o->SendMessage("Say", std::string("hola"));
    o->SendMessage("Ping", true);  // an operation without argument takes any
    EXPECT_THAT(StepsOf("Set 7"), ElementsAre("a:Set 7"));
    EXPECT_THAT(StepsOf("Say hola"), ElementsAre("a:Say hola"));
    EXPECT_THAT(StepsOf("Ping"), ElementsAre("a:Ping"));
    // Text for an operation that takes a number: the call is reported once, naming class and
    // operation.
    o->SendMessage("Set", std::string("siete"));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Recorder.Set"));
}

TEST_F(Messages, UpwardsReachesTheObjectAndEveryAncestor) {
    engine::Object* top = Make("Top", "top");
    engine::Object* mid = Make("Mid", "", top);
    engine::Object* leaf = Make("Leaf", "leaf", mid);
    Steps().clear();
    leaf->SendMessageUpwards("Set", std::int32_t{3});
    // The climb goes from the leaf up and does not stop at mid, which has no answer of its own in
    // the list.
    EXPECT_THAT(Steps(), ElementsAre("leaf:Set 3", "top:Set 3"));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(Messages, NobodyAnsweringIsAnErrorLineNamingOperationAndObject) {
    engine::Object* o = Make("Solo");
    o->SendMessage("Desconocida");
    Make("Hijo", "", o)->SendMessageUpwards("TampocoExiste");
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Desconocida"));
    EXPECT_THAT(errors[0], HasSubstr("Solo"));
    EXPECT_THAT(errors[1], HasSubstr("TampocoExiste"));
    // The error names the object the request was sent from, not the ancestor where the climb
    // ended, and there is one line for the whole climb.
    EXPECT_THAT(errors[1], HasSubstr("Hijo"));
}

TEST_F(Messages, DelayedCallRunsAfterGameTimeAndWaitsWhilePaused) {
    engine::Object* o = Make("O", "a");
    // A tenth of a second is 6 frames: 5 run before the pause and the sixth after it, with the 50
    // paused frames not counted.
    o->GetComponent<Recorder>()->Invoke("Ping", 0.1f);
    Frames(5);
    EXPECT_TRUE(StepsOf("Ping").empty());
    E().SetTimeScale(0);
    Frames(50);
    EXPECT_TRUE(StepsOf("Ping").empty());
    E().SetTimeScale(1);
    Frames(1);
    EXPECT_THAT(StepsOf("Ping"), ElementsAre("a:Ping"));
    Frames(20);
    // A delayed call runs once and is not repeated.
    EXPECT_EQ(StepsOf("Ping").size(), 1u);
}

TEST_F(Messages, DelayedCallOfAnUnknownOperationLogsAnError) {
    // With no delay, one frame is enough for the call to come due.
    Make("O", "a")->GetComponent<Recorder>()->Invoke("Nada", 0);
    Frames(1);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Nada"));
}

TEST_F(Messages, FocusChangesReachTheirListenersWhileTheyLive) {
    engine::Object* a = Make("A", "a");
    engine::Object* b = Make("B", "b");
    std::vector<std::string> heard;
    E().OnFocusChanged(*a->GetComponent<Recorder>(),
                       [&](bool f) { heard.push_back(std::string("a ") + (f ? "on" : "off")); });
    E().OnFocusChanged(*b->GetComponent<Recorder>(),
                       [&](bool f) { heard.push_back(std::string("b ") + (f ? "on" : "off")); });
    E().NotifyFocus(false);
    // The listener registered for b goes with its component, so the second change is heard by a
    // alone.
    E().DestroyImmediate(b);
    E().NotifyFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a off", "b off", "a on"}));
}

// A class with an instance slot, as every manager of the game has.
class Manager : public engine::Component {
public:
    // State kept per engine: De() fetches it from the engine it is given, so the slot is not a
    // global shared between engines.
    struct Juego {
        engine::Slot<Manager> manager;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    // Makes the slot known to the engine along with the type. The class itself only fills the
    // slot, in OnCreate, and has no code to empty it.
    static void Describe(engine::TypeBuilder<Manager>& t) { t.slot(&Juego::manager); }
    void OnCreate() override { De(engine()).manager = this; }
};

TEST_F(Messages, SlotOfAnUnloadedSceneReadsAsNull) {
    engine::Registry::Register<Manager>("Manager");
    WriteScene("Uno", R"({"name": "M", "components": [{"type": "Manager"}]})");
    // Has no Manager, so nothing fills the slot again after the change of scene.
    WriteScene("Dos", R"({"name": "Otro"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    Manager* first = Manager::De(E()).manager.get();
    ASSERT_NE(first, nullptr);
    // Unlike LoadSceneNow, this request is followed by a frame before its result is checked.
    E().LoadScene("Dos");
    Frames(1);
    // The raw pointer in first must not be used from here on; the slot is what tells that the
    // component is gone.
    EXPECT_EQ(Manager::De(E()).manager.get(), nullptr);
    EXPECT_FALSE(Manager::De(E()).manager);
    E().LoadScene("Uno");
    Frames(1);
    EXPECT_NE(Manager::De(E()).manager.get(), nullptr);  // the next scene's component took it
}

}  // namespace
}  // namespace prueba

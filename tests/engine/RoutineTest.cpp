// SPDX-License-Identifier: MIT
// Timed routines: when they run, when waits end, and how they stop.
#include <cmath>

#include "tests/support/engine_fixture.h"

namespace prueba {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Wait;
using ::testing::ElementsAre;

// A component whose routines write their steps into the shared list.
class Timer : public engine::Component {
public:
    // Only Tick can be started by name; the other routines are started from the Routine their call
    // returns.
    static void Describe(engine::TypeBuilder<Timer>& t) { t.routine("Tick", &Timer::Tick); }
    void OnFrame() override { Steps().push_back("frame"); }

    // The name is taken by value because the routine outlives the call: a reference to a temporary
    // string would be dead after the first wait.
    Routine Seconds(std::string name, float wait) {
        Steps().push_back(name + ":0");
        co_await Wait(wait);
        Steps().push_back(name + ":1");
        co_await Wait(wait);
        Steps().push_back(name + ":2");
    }
    // The last step is followed by a wait too, so the routine ends one frame after it: with n = 1
    // it writes step 0 at the start and is over in the next frame.
    Routine Frames(std::string name, int n) {
        for (int i = 0; i < n; ++i) {
            Steps().push_back(name + ":" + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        Steps().push_back("self:0");
        co_await NextFrame();
        Steps().push_back("self:1 before");
        // Needs self to be set by then. Stopping does not cut the running step short; it takes
        // effect at the next wait.
        StopRoutine(self);
        Steps().push_back("self:1 after");
        co_await NextFrame();
        Steps().push_back("self:2");
    }
    // Has no end of its own, so it runs until it is stopped from outside.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    RoutineHandle self;
    int ticks = 0;
};

class Routines : public EngineTest {
protected:
    Timer* MakeTimer() {
        // The type is registered before a Timer is added, and the object is kept for tests that
        // switch it off or destroy it.
        engine::Registry::Register<Timer>("Timer");
        object = Make("T");
        return object->AddComponent<Timer>();
    }
    engine::Object* object = nullptr;
};

TEST_F(Routines, StartingRunsAtOnceUpToTheFirstWait) {
    Timer* t = MakeTimer();
    t->StartRoutine(t->Seconds("a", 1));
    // No frame has run: the first part of the routine ran inside StartRoutine.
    EXPECT_THAT(Steps(), ElementsAre("a:0"));
}

TEST_F(Routines, SecondsWaitEndsInTheFirstFrameThatReachesIt) {
    Timer* t = MakeTimer();
    t->StartRoutine(t->Seconds("a", 0.5f));
    Frames(29);
    EXPECT_THAT(Steps(), ::testing::Contains("a:0"));
    EXPECT_THAT(Steps(), ::testing::Not(::testing::Contains("a:1")));
    Frames(1);  // 30 frames of 1/60 s
    // Routines resume after the frame steps, so the new line is the last one.
    EXPECT_EQ(Steps().back(), "a:1");
}

TEST_F(Routines, TimeScaleZeroHoldsSecondsWaitsButNotFrameWaits) {
    Timer* t = MakeTimer();
    t->StartRoutine(t->Seconds("s", 0.1f));
    t->StartRoutine(t->Frames("f", 3));
    E().SetTimeScale(0);
    Frames(600);
    EXPECT_THAT(Steps(), ::testing::Not(::testing::Contains("s:1")));
    EXPECT_THAT(Steps(), ::testing::Contains("f:2"));
    E().SetTimeScale(1);
    // The wait of 0.1 s needs 6 frames, and none of the 600 at scale 0 counted towards it.
    Frames(6);
    EXPECT_THAT(Steps(), ::testing::Contains("s:1"));
}

TEST_F(Routines, ZeroWaitStillLastsOneFrame) {
    Timer* t = MakeTimer();
    t->StartRoutine(t->Seconds("z", 0));
    EXPECT_THAT(Steps(), ElementsAre("z:0"));
    Frames(1);
    // A wait of zero does not go on in the same call; it is over in the next frame, after the
    // frame step.
    EXPECT_THAT(Steps(), ElementsAre("z:0", "frame", "z:1"));
}

TEST_F(Routines, ResumeAfterFrameStepsInTheOrderStarted) {
    Timer* t = MakeTimer();
    // b is started before a, so an order by name would give another result than the order of
    // starting.
    t->StartRoutine(t->Frames("b", 2));
    t->StartRoutine(t->Frames("a", 2));
    Steps().clear();
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("frame", "b:1", "a:1"));
}

// Routines of many lengths, some waiting frames and some seconds (one of them a wait that is
// not a number, over in the next frame), some ending early: in each frame the ones whose
// wait is over resume, in the order they were started.
TEST_F(Routines, ManyRoutinesResumeWhenTheirWaitIsOverInTheOrderStarted) {
    Timer* t = MakeTimer();
    std::vector<std::string> names;
    std::vector<int> every;  // frames between steps
    for (int i = 0; i < 24; ++i) {
        // The first letter tells the two kinds apart again when the expected steps are worked out
        // below.
        const std::string name = (i % 6 == 5 ? "f" : "s") + std::to_string(i);
        names.push_back(name);
        // For example, i = 10 gives 1 + 10 % 4 = 3 frames, a wait of 3/60 s, with steps due in
        // frames 3 and 6. The wait that is not a number, at i = 7, counts as one frame.
        every.push_back(i % 6 == 5 || i == 7 ? 1 : 1 + i % 4);
        if (i % 6 == 5)
            t->StartRoutine(t->Frames(name, 4));
        else
            t->StartRoutine(t->Seconds(name, i == 7 ? std::nanf("") : static_cast<float>(every.back()) / 60));
    }
    // The longest routines wait twice 4 frames and finish in frame 8, so the ninth shows that
    // nothing resumes after its end.
    for (int frame = 1; frame <= 9; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Steps().clear();
        Frames(1);
        std::vector<std::string> expected{"frame"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool frames = names[i][0] == 'f';
            const int step = frame / every[i];
            // Step 0 was written at the start. After it the frame routines have steps 1 to 3 and
            // the seconds routines 1 and 2.
            if (frame % every[i] == 0 && step <= (frames ? 3 : 2))
                expected.push_back(names[i] + ":" + std::to_string(step));
        }
        EXPECT_EQ(Steps(), expected);
    }
}

TEST_F(Routines, StoppedFromInsideFinishesItsStepAndIsNotResumed) {
    Timer* t = MakeTimer();
    // The handle is stored once the routine has reached its first wait, in time for the second
    // step, which uses it.
    t->self = t->StartRoutine(t->StopsItself());
    Frames(5);
    EXPECT_THAT(Steps(), ::testing::IsSupersetOf({"self:0", "self:1 before", "self:1 after"}));
    EXPECT_THAT(Steps(), ::testing::Not(::testing::Contains("self:2")));
    EXPECT_FALSE(E().IsRunning(t->self));
}

TEST_F(Routines, HandleIsSafeAfterTheRoutineEnded) {
    Timer* t = MakeTimer();
    RoutineHandle h = t->StartRoutine(t->Frames("a", 1));
    Frames(2);
    EXPECT_FALSE(E().IsRunning(h));
    t->StartRoutine(t->Frames("b", 10));  // may take the ended routine's place
    // The old handle must not stop b, even if b now sits in the same place. The call also empties
    // the handle.
    t->StopRoutine(h);
    EXPECT_FALSE(h);
    Steps().clear();
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("frame", "b:1"));
}

TEST_F(Routines, StopAllStopsOnlyThatComponentsRoutines) {
    Timer* t = MakeTimer();
    auto* other = Make("U")->AddComponent<Timer>();
    t->StartRoutine(t->Frames("a", 5));
    other->StartRoutine(other->Frames("b", 5));
    t->StopAllRoutines();
    Steps().clear();
    Frames(1);
    // Both components still get their frame step; only the routine of the first is gone.
    EXPECT_THAT(Steps(), ElementsAre("frame", "frame", "b:1"));
}

TEST_F(Routines, DeactivatingTheObjectEndsThemDisablingTheComponentDoesNot) {
    Timer* t = MakeTimer();
    t->StartRoutine(t->Frames("a", 100));
    t->SetEnabled(false);
    Frames(1);
    // The disabled component has no frame step but its routine goes on.
    EXPECT_EQ(Steps().back(), "a:1");
    object->SetActive(false);
    // Switching the object back on does not bring the routine back.
    object->SetActive(true);
    Steps().clear();
    Frames(3);
    EXPECT_TRUE(Steps().empty());  // disabled: no frame step, and the routine is gone
    EXPECT_EQ(E().routineCount(), 0u);
}

TEST_F(Routines, DestroyingTheObjectEndsThem) {
    Timer* t = MakeTimer();
    t->StartRoutine(t->Frames("a", 100));
    E().Destroy(object);
    // The object is removed at the end of this frame, and its routine goes with it.
    Frames(1);
    EXPECT_EQ(E().routineCount(), 0u);
}

TEST_F(Routines, StartByNameAndRefusedOnInactiveObject) {
    Timer* t = MakeTimer();
    EXPECT_TRUE(t->StartRoutine("Tick"));
    Frames(3);
    // One tick at the start and one in each of the 3 frames.
    EXPECT_EQ(t->ticks, 4);
    EXPECT_FALSE(t->StartRoutine("NoSuchRoutine"));
    object->SetActive(false);
    EXPECT_FALSE(t->StartRoutine(t->Frames("x", 1)));
    // One line for the unknown name and one for the start refused on the inactive object.
    EXPECT_EQ(ErrorLines().size(), 2u);
}

TEST_F(Routines, RoutineStartedByAnotherRoutineWaitsForTheNextFrame) {
    Timer* t = MakeTimer();
    struct Nest {
        // Not a member of Timer, yet it runs as one of its routines, since StartRoutine takes the
        // Routine it is given.
        static Routine Outer(Timer* t) {
            co_await NextFrame();
            t->StartRoutine(t->Frames("inner", 2));
            Steps().push_back("outer done");
        }
    };
    t->StartRoutine(Nest::Outer(t));
    Steps().clear();
    Frames(1);
    // inner runs its first part inside the call that starts it, before outer goes on, and is not
    // resumed again in the same frame.
    EXPECT_THAT(Steps(), ElementsAre("frame", "inner:0", "outer done"));
    Frames(1);
    EXPECT_THAT(Steps(), ElementsAre("frame", "inner:0", "outer done", "frame", "inner:1"));
}

}  // namespace
}  // namespace prueba

// SPDX-License-Identifier: MIT
// The engine's full-screen ad: over the game, which stops under it and cannot be
// touched; a rewarded ad counts down at real time to its reward; closing gives the game
// its time back.
#include "tests/support/engine_fixture.h"

#include "engine/ad_screen.h"
#include "engine/ui.h"

namespace prueba {
namespace {

using engine::AdKind;
using engine::AdScreen;
using engine::PressResult;

// Opens ads over a small scene and drives them by frames, touches and direct calls. Opening sets
// the engine's time scale to 0 while the countdown still moves with the frames; closing puts the
// old scale back and calls the closed hook. The hooks add to counters in the fixture, which is new
// for each test, so a reward or a closing that came twice would show as 2.
class PantallaDeAnuncio : public EngineTest {
protected:
    // A game screen with one big button under where the ad will be.
    void SetUp() override {
        EngineTest::SetUp();
        WriteScene("Uno", R"(
          {"name": "Receptor", "components": [{"type": "Recorder", "Label": "rx"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Jugar", "components": [{"type": "UiRect", "sizeDelta": [1800, 1000]}, {"type": "Image"},
               {"type": "Button", "onClick": [{"target": "@Receptor", "component": "Recorder", "operation": "Ping"}]}]}]})");
        ASSERT_TRUE(E().LoadSceneNow("Uno"));
        Frames(1);
        // Drops what loading and the first frame wrote down, so that later checks see the test's
        // own presses alone.
        Steps().clear();
    }
    AdScreen* Open(AdKind kind, float watchSeconds = 3) {
        engine::AdContent content;
        content.headline = "Nuevo en el salón";
        content.watchSeconds = watchSeconds;
        AdScreen::Hooks hooks;
        hooks.earned = [this] { ++earned; };
        hooks.closed = [this] { ++closed; };
        return AdScreen::Open(E(), kind, content, hooks);
    }
    // Neither lookup is checked for null, so call this only while an ad is up.
    std::string Countdown() {
        return E().Find("Anuncio/TarjetaAnuncio/CuentaAnuncio")->GetComponent<engine::Label>()->text;
    }
    PressResult TouchClose() {
        return E().ui().Touch(E().ui().ScreenRect(*E().Find("Anuncio/CerrarAnuncio")).Center());
    }
    int earned = 0, closed = 0;
};

TEST_F(PantallaDeAnuncio, CoversTheGameAndStopsItsTimeUntilClosed) {
    E().SetTimeScale(0.5f);
    const double before = E().time();
    ASSERT_TRUE(Open(AdKind::Interstitial));
    EXPECT_EQ(E().timeScale(), 0);
    std::string by;
    // Press goes by the operation, Ping, not by the button's name, Jugar, and writes the name of
    // what covers it into by.
    EXPECT_EQ(E().ui().Press("Ping", nullptr, &by), PressResult::Covered);
    EXPECT_EQ(by, "TarjetaAnuncio");
    EXPECT_EQ(E().ui().Touch({20, 20}), PressResult::Covered);  // the veil, round the card
    Frames(30);
    EXPECT_EQ(E().time(), before);

    EXPECT_EQ(TouchClose(), PressResult::Pressed);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(E().timeScale(), 0.5f);  // what it was, not a plain 1
    // The ad stops counting as shown within the closing touch itself; its object is only looked
    // for after a further frame.
    EXPECT_EQ(AdScreen::Showing(E()), nullptr);
    Frames(1);
    EXPECT_EQ(E().Find("Anuncio"), nullptr);
    EXPECT_EQ(E().ui().Press("Ping", nullptr, nullptr), PressResult::Pressed);
    EXPECT_THAT(StepsOf("Ping"), ::testing::ElementsAre("rx:Ping"));
}

TEST_F(PantallaDeAnuncio, ARewardedAdCountsDownAtRealTimeToItsReward) {
    const double before = E().time();
    AdScreen* screen = Open(AdKind::Rewarded, 3);
    ASSERT_TRUE(screen);
    EXPECT_EQ(Countdown(), "Recompensa en 3 s");
    // With frames of 1/60 s, 61 of them leave about 1.98 s, shown as 2; the 120 after make 181,
    // just past the 3 s.
    Frames(61);
    EXPECT_EQ(Countdown(), "Recompensa en 2 s");
    EXPECT_EQ(earned, 0);
    Frames(120);
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(screen->rewardEarned);
    EXPECT_EQ(Countdown(), "¡Recompensa lista! Ya puedes cerrar el anuncio");
    Frames(60);
    screen->WatchToTheEnd();
    EXPECT_EQ(earned, 1) << "one reward an ad";
    EXPECT_EQ(E().time(), before) << "the game stood still throughout";
    screen->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(PantallaDeAnuncio, ClosedBeforeTheEndItGivesNoReward) {
    AdScreen* screen = Open(AdKind::Rewarded, 3);
    ASSERT_TRUE(screen);
    Frames(150);
    EXPECT_EQ(TouchClose(), PressResult::Pressed);
    // Called before another frame runs, since the ad's object is gone after one. The 300 frames
    // that follow would outlast the countdown by themselves.
    screen->WatchToTheEnd();
    Frames(300);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(PantallaDeAnuncio, OneAdAtATime) {
    AdScreen* first = Open(AdKind::Interstitial);
    ASSERT_TRUE(first);
    EXPECT_EQ(Open(AdKind::Rewarded), nullptr);
    EXPECT_EQ(AdScreen::Showing(E()), first);
    first->Close();
    AdScreen* second = Open(AdKind::Rewarded);
    ASSERT_TRUE(second);
    EXPECT_EQ(E().timeScale(), 0) << "the second stops the time the first gave back";
    // The first ad's object may still be waiting to go here; clearing it away must not take the
    // second with it.
    Frames(1);
    EXPECT_EQ(AdScreen::Showing(E()), second);
}

}  // namespace
}  // namespace prueba

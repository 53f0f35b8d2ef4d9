// From the window to the engine: where a click or a finger lands in the engine's pixels,
// that a click on a drawn button presses it, the keys' presses, and the fades.
#include "tests/support/engine_fixture.h"

#include "engine/ui.h"
#include "platform/desktop/controls.h"
#include "platform/desktop/input.h"
#include "platform/desktop/widgets.h"

namespace prueba {
namespace {

using platform::desktop::FingerToScreen;
using platform::desktop::WindowToScreen;

TEST(WindowPoints, LandOnDrawablePixelsWithYUp) {
    const struct {
        float x, y;
        int ww, wh, dw, dh;
        engine::Vec2 want;
    } cases[] = {
        {0, 0, 1280, 720, 1280, 720, {0, 720}},         // top left is the top of the screen
        {1280, 720, 1280, 720, 1280, 720, {1280, 0}},
        {640, 180, 1280, 720, 1280, 720, {640, 540}},
        {640, 180, 1280, 720, 2560, 1440, {1280, 1080}},  // a high-density screen: twice the pixels
        {100, 50, 800, 600, 1600, 1200, {200, 1100}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 p = WindowToScreen(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(p.x, c.want.x);
        EXPECT_FLOAT_EQ(p.y, c.want.y);
    }
    const engine::Vec2 f = FingerToScreen(0.25f, 0.25f, 1280, 720);
    EXPECT_FLOAT_EQ(f.x, 320);
    EXPECT_FLOAT_EQ(f.y, 540);
}

class Clicks : public EngineTest {
protected:
    // A pause button in the top right corner, and a pause panel (hidden) with a resume
    // button on a cover that takes every touch.
    void SetUpHud() {
        WriteScene("Uno", R"(
          {"name": "Receptor", "components": [{"type": "Recorder", "Label": "rx"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pausa", "components": [
               {"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                "anchoredPosition": [-20, -20], "sizeDelta": [120, 120]},
               {"type": "Image"},
               {"type": "Button", "onClick": [
                  {"target": "@Receptor", "component": "Recorder", "operation": "Say", "argument": "pausa"},
                  {"target": "@Canvas/Panel", "component": "Object", "operation": "SetActive", "argument": true},
                  {"target": "@Receptor", "component": "Object", "operation": "ActivarPanelPausa"}]}]},
            {"name": "Panel", "active": false, "components": [
               {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Image", "color": [0, 0, 0, 0.6]}], "children": [
              {"name": "Seguir", "components": [{"type": "UiRect", "sizeDelta": [300, 100]}, {"type": "Image"},
                 {"type": "Button", "onClick": [
                    {"target": "@Receptor", "component": "Recorder", "operation": "Say", "argument": "seguir"},
                    {"target": "@Canvas/Panel", "component": "Object", "operation": "SetActive", "argument": false},
                    {"target": "@Receptor", "component": "Object", "operation": "ContinaurJuego"}]}]}]}]})");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
        Steps().clear();
    }
    // Where the pause button is drawn, in window units (y down), for a window of that
    // size whose drawable is `density` times larger.
    engine::Rect DrawnInWindow(const char* path, int ww, int wh, float density) {
        E().ui().SetScreen({ww * density, wh * density});
        const engine::Rect r = E().ui().ScreenRect(*E().Find(path));
        return {r.x / density, wh - (r.y + r.h) / density, r.w / density, r.h / density};
    }
};

TEST_F(Clicks, AClickOnADrawnButtonPressesItAtAnyDensity) {
    SetUpHud();
    for (float density : {1.0f, 2.0f}) {
        SCOPED_TRACE(density);
        E().Find("Canvas/Panel")->SetActive(false);
        const int ww = 1280, wh = 720;
        const engine::Rect r = DrawnInWindow("Canvas/Pausa", ww, wh, density);
        const int dw = static_cast<int>(ww * density), dh = static_cast<int>(wh * density);
        // Just outside its left edge: nothing.
        Steps().clear();
        EXPECT_EQ(E().ui().Touch(WindowToScreen(r.x - 2, r.y + r.h / 2, ww, wh, dw, dh)), engine::PressResult::Hidden);
        EXPECT_TRUE(Steps().empty());
        // Inside, near its top right corner: pressed.
        EXPECT_EQ(E().ui().Touch(WindowToScreen(r.x + r.w - 3, r.y + 3, ww, wh, dw, dh)), engine::PressResult::Pressed);
        EXPECT_EQ(Steps(), std::vector<std::string>{"rx:Say pausa"});
    }
}

TEST_F(Clicks, ThePauseKeyPausesAndThenResumes) {
    SetUpHud();
    // The buttons are bound to the game's operation names (the plain objects that stand
    // for the game here report them as errors, which the presses survive).
    const auto& pause = platform::desktop::InfoOf(platform::desktop::Action::Pause).operations;
    EXPECT_EQ(platform::desktop::PressFirst(E().ui(), pause), engine::PressResult::Pressed);
    EXPECT_EQ(Steps(), std::vector<std::string>{"rx:Say pausa"});
    EXPECT_TRUE(E().Find("Canvas/Panel")->activeInHierarchy());
    Steps().clear();
    // With the panel up the same key resumes; the pause button under the panel is not touched.
    EXPECT_EQ(platform::desktop::PressFirst(E().ui(), pause), engine::PressResult::Pressed);
    EXPECT_EQ(Steps(), std::vector<std::string>{"rx:Say seguir"});
    EXPECT_FALSE(E().Find("Canvas/Panel")->activeInHierarchy());
    ErrorLines();
}

TEST(Fades, CoverAndUncoverOverHalfASecond) {
    using platform::desktop::FadeCover;
    const struct {
        const char* trigger;
        double at;
        float cover;
    } cases[] = {{"FadeSale", 0, 1},    {"FadeSale", 0.25, 0.5}, {"FadeSale", 0.5, 0},  {"FadeSale", 3, 0},
                 {"FadeEntra", 0, 0},   {"FadeEntra", 0.25, 0.5}, {"FadeEntra", 0.5, 1}, {"FadeEntra", 3, 1},
                 {"Saltar", 0.25, 0},   {"", 0.1, 0}};
    for (const auto& c : cases) EXPECT_NEAR(FadeCover(c.trigger, c.at), c.cover, 1e-5) << c.trigger << " " << c.at;
    // It moves only one way.
    for (double t = 0; t < 0.5; t += 0.05) EXPECT_GE(FadeCover("FadeSale", t), FadeCover("FadeSale", t + 0.05));
}

}  // namespace
}  // namespace prueba

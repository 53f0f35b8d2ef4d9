// SPDX-License-Identifier: MIT
// From the window to the engine: where a click or a finger lands in the engine's pixels,
// that a click on a drawn button presses it, the keys' presses, and the painter drawing
// what the animation controllers drive.
#include "tests/support/engine_fixture.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/ui.h"
#include "platform/desktop/controls.h"
#include "platform/desktop/fonts.h"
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
        {0, 0, 1280, 720, 1280, 720, {0, 720}},  // top left is the top of the screen
        {1280, 720, 1280, 720, 1280, 720, {1280, 0}},    {640, 180, 1280, 720, 1280, 720, {640, 540}},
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
    Frames(18);  // a button fresh in sight takes no touch for 0.3 s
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

// The painter draws an animation controller's values as they stand; the engine moves
// them on. A plain 200x100 button in the middle of the screen, with an icon on it.
class Painting : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ImGui::CreateContext();
        WriteScene("Uno", R"(
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Boton", "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image", "sprite": ""},
               {"type": "Animator"}], "children": [
              {"name": "Icono", "components": [{"type": "UiRect", "sizeDelta": [50, 50]}, {"type": "Image", "sprite": ""}]}]}]})");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
        animator = E().Find("Canvas/Boton")->GetComponent<engine::Animator>();
    }
    void TearDown() override {
        ImGui::DestroyContext();
        EngineTest::TearDown();
    }
    struct Drawn {
        float left = 1e9f, right = -1e9f;  // how far the shapes reach across
        int alpha = 0;                     // the most opaque of them, 0 to 255
        std::vector<ImDrawVert> vertices;
    };
    Drawn Draw() {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRect({0, 0}, {1920, 1080});
        platform::desktop::Fonts fonts;  // no words here, so no faces
        platform::desktop::WidgetPainter(fonts).DrawCanvases(E(), &list, nullptr);
        Drawn d;
        for (const ImDrawVert& v : list.VtxBuffer) {
            d.left = std::min(d.left, v.pos.x);
            d.right = std::max(d.right, v.pos.x);
            d.alpha = std::max(d.alpha, static_cast<int>(v.col >> IM_COL32_A_SHIFT & 0xFF));
            d.vertices.push_back(v);
        }
        return d;
    }
    engine::Animator* animator = nullptr;
};

TEST_F(Painting, AFadeDrawsTheWidgetAndAllOnItAsFarAsTheFadeHasGone) {
    Drawn d = Draw();
    EXPECT_FLOAT_EQ(d.left, 860);
    EXPECT_FLOAT_EQ(d.right, 1060);
    EXPECT_EQ(d.alpha, 255);
    animator->SetTrigger("FadeSale");
    Frames(15);
    d = Draw();
    EXPECT_NEAR(d.alpha, 128, 1);
    for (const ImDrawVert& v : d.vertices) EXPECT_NEAR(static_cast<int>(v.col >> IM_COL32_A_SHIFT & 0xFF), 128, 1);
    Frames(15);
    EXPECT_TRUE(Draw().vertices.empty());  // gone, icon and all
}

TEST_F(Painting, ABreathGlowsAndSwellsAndAPauseHoldsThePicture) {
    animator->SetBool("Disponible", true);
    Frames(21);  // half a breath: the glow at its height
    const Drawn d = Draw();
    EXPECT_LT(d.left, 860 - 15);
    EXPECT_GT(d.right, 1060 + 15);
    E().SetTimeScale(0);
    Frames(20);  // real time goes on; the picture does not
    const Drawn held = Draw();
    ASSERT_EQ(held.vertices.size(), d.vertices.size());
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {
        EXPECT_EQ(held.vertices[i].pos.x, d.vertices[i].pos.x);
        EXPECT_EQ(held.vertices[i].col, d.vertices[i].col);
    }
    animator->SetBool("Disponible", false);
    const Drawn rest = Draw();
    EXPECT_FLOAT_EQ(rest.left, 860);
    EXPECT_FLOAT_EQ(rest.right, 1060);
}

}  // namespace
}  // namespace prueba

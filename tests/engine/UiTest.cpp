// The widget model: layout, the one hit-test, buttons and their bindings.
#include "tests/support/engine_fixture.h"

#include "engine/audio.h"
#include "engine/ui.h"

namespace prueba {
namespace {

using engine::PressResult;

class Widgets : public EngineTest {
protected:
    // A 1920x1080 canvas: a main panel with two buttons, a cover that can hide one of
    // them, and a hidden panel with a third button.
    void SetUpMenu() {
        WriteScene("Uno", R"(
          {"name": "Receptor", "components": [{"type": "Recorder", "Label": "rx"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                             {"type": "Image", "raycastTarget": false}], "children": [
              {"name": "Jugar", "components": [
                 {"type": "UiRect", "anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
                 {"type": "Image"},
                 {"type": "Button", "onClick": [{"target": "@Receptor", "component": "Recorder", "operation": "Ping"}]}],
               "children": [{"name": "Texto", "components": [{"type": "UiRect"}, {"type": "Label", "text": "Jugar", "raycastTarget": true}]}]},
              {"name": "Calidad", "components": [
                 {"type": "UiRect", "anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
                 {"type": "Image"},
                 {"type": "Button", "onClick": [
                    {"target": "@Receptor", "component": "Recorder", "operation": "Set", "argument": 2},
                    {"target": "@Canvas/Oculto", "component": "Object", "operation": "SetActive", "argument": true}]}]},
              {"name": "Tapa", "active": false, "components": [
                 {"type": "UiRect", "anchoredPosition": [300, 0], "sizeDelta": [400, 400]}, {"type": "Image", "color": [0, 0, 0, 0.5]}]}]},
            {"name": "Oculto", "active": false, "children": [
              {"name": "Salir", "components": [{"type": "UiRect"}, {"type": "Image"},
                 {"type": "Button", "onClick": [{"target": "@Receptor", "component": "Recorder", "operation": "Say", "argument": "adios"}]}]}]}]})");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
        Steps().clear();
    }
    engine::Ui& ui() { return E().ui(); }
};

TEST_F(Widgets, AnchoredRectanglesScaleWithTheScreen) {
    SetUpMenu();
    const engine::Rect r = ui().ScreenRect(*E().Find("Canvas/Panel/Jugar"));
    EXPECT_FLOAT_EQ(r.x, 960 - 300 - 100);
    EXPECT_FLOAT_EQ(r.y, 540 - 50);
    EXPECT_FLOAT_EQ(r.w, 200);
    ui().SetScreen({960, 540});  // half the reference: everything halves
    const engine::Rect h = ui().ScreenRect(*E().Find("Canvas/Panel/Jugar"));
    EXPECT_FLOAT_EQ(h.x, (960 - 300 - 100) / 2.0f);
    EXPECT_FLOAT_EQ(h.w, 100);
    const engine::Rect full = ui().ScreenRect(*E().Find("Canvas/Panel"));
    EXPECT_FLOAT_EQ(full.w, 960);
    EXPECT_FLOAT_EQ(full.h, 540);
}

TEST_F(Widgets, TouchOnALabelPressesTheButtonThatHoldsIt) {
    SetUpMenu();
    EXPECT_EQ(ui().Touch({660, 540}), PressResult::Pressed);
    EXPECT_THAT(Steps(), ::testing::ElementsAre("rx:Ping"));
    EXPECT_EQ(ui().Touch({5, 5}), PressResult::Hidden);  // nothing that takes touches there
}

TEST_F(Widgets, PressResultsAsAFingerWouldFindThem) {
    SetUpMenu();
    engine::Value two = std::int32_t{2};
    EXPECT_EQ(ui().Press("Ping", nullptr), PressResult::Pressed);
    EXPECT_EQ(ui().Press("Set", &two), PressResult::Pressed);
    EXPECT_THAT(Steps(), ::testing::ElementsAre("rx:Ping", "rx:Set 2"));
    EXPECT_TRUE(E().Find("Canvas/Oculto")->activeSelf());  // the second binding ran too

    engine::Value three = std::int32_t{3};
    EXPECT_EQ(ui().Press("Set", &three), PressResult::NoSuchButton);
    EXPECT_EQ(ui().Press("Nada", nullptr), PressResult::NoSuchButton);

    E().Find("Canvas/Panel/Tapa")->SetActive(true);
    std::string by;
    EXPECT_EQ(ui().Press("Set", &two, &by), PressResult::Covered);
    EXPECT_EQ(by, "Tapa");
    EXPECT_EQ(ui().Touch({1260, 540}), PressResult::Covered);  // a finger meets the cover too
    E().Find("Canvas/Panel/Tapa")->SetActive(false);

    E().Find("Canvas/Panel/Jugar")->GetComponent<engine::Button>()->SetInteractable(false);
    EXPECT_EQ(ui().Press("Ping", nullptr), PressResult::NotInteractable);
    E().Find("Canvas/Oculto")->SetActive(false);
    EXPECT_EQ(ui().Press("Say", nullptr), PressResult::Hidden);
    EXPECT_EQ(Steps().size(), 2u);  // none of these ran an operation
}

TEST_F(Widgets, PressByPathFindsThatButton) {
    SetUpMenu();
    EXPECT_EQ(ui().PressAt("Canvas/Panel/Jugar"), PressResult::Pressed);
    EXPECT_EQ(ui().PressAt("Canvas/Panel"), PressResult::NoSuchButton);  // not a button
    EXPECT_EQ(ui().PressAt("Canvas/Oculto/Salir"), PressResult::Hidden);
    EXPECT_THAT(Steps(), ::testing::ElementsAre("rx:Ping"));
}

TEST_F(Widgets, ATallWindowLaysOutByTheTallRectangles) {
    WriteScene("Uno", R"(
      {"name": "Receptor", "components": [{"type": "Recorder", "Label": "rx"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "tallBelowAspect": 1.2}], "children": [
        {"name": "Jugar", "components": [
           {"type": "UiRect", "anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
           {"type": "UiRectTall", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 40], "sizeDelta": [600, 100]},
           {"type": "Image"},
           {"type": "Button", "onClick": [{"target": "@Receptor", "component": "Recorder", "operation": "Ping"}]}]},
        {"name": "Titulo", "components": [{"type": "UiRect", "sizeDelta": [400, 80]}, {"type": "Label"}]}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    Frames(1);
    struct Case {
        engine::Vec2 window;
        bool tall;
    } cases[] = {{{1920, 1080}, false}, {{800, 600}, false}, {{1280, 1024}, false},
                 {{1000, 1000}, true},  {{720, 1280}, true}};
    for (const Case& c : cases) {
        ui().SetScreen(c.window);
        const float s = E().Find("Canvas")->GetComponent<engine::Canvas>()->ScaleFor(c.window);
        const engine::Rect jugar = ui().ScreenRect(*E().Find("Canvas/Jugar"));
        if (c.tall) {
            // Full width along the bottom of the screen.
            EXPECT_FLOAT_EQ(jugar.w, 600 * s) << c.window.x << "x" << c.window.y;
            EXPECT_FLOAT_EQ(jugar.y, 40 * s);
            EXPECT_FLOAT_EQ(jugar.Center().x, c.window.x / 2);
        } else {
            EXPECT_FLOAT_EQ(jugar.w, 200 * s) << c.window.x << "x" << c.window.y;
            EXPECT_FLOAT_EQ(jugar.Center().x, c.window.x / 2 - 300 * s);
            EXPECT_FLOAT_EQ(jugar.Center().y, c.window.y / 2);
        }
        // A widget with no tall place keeps its own.
        EXPECT_FLOAT_EQ(ui().ScreenRect(*E().Find("Canvas/Titulo")).w, 400 * s);
        // A finger finds the button where it is drawn.
        EXPECT_EQ(ui().Press("Ping", nullptr), PressResult::Pressed);
    }
    EXPECT_EQ(StepsOf("Ping").size(), std::size(cases));
}

TEST_F(Widgets, TheLastDrawnWidgetIsOnTop) {
    SetUpMenu();
    E().Find("Canvas/Oculto")->SetActive(true);  // drawn after the panel, over its centre
    const engine::Hit hit = ui().HitTest({960, 540});
    ASSERT_NE(hit.widget, nullptr);
    EXPECT_EQ(hit.widget->name(), "Salir");
    EXPECT_EQ(hit.button, E().Find("Canvas/Oculto/Salir")->GetComponent<engine::Button>());
}

TEST_F(Widgets, AnimatorKeepsBooleansAndTriggers) {
    engine::Object* o = Make("Boton");
    auto* a = o->AddComponent<engine::Animator>();
    EXPECT_FALSE(a->GetBool("Disponible"));
    a->SetBool("Disponible", true);
    EXPECT_TRUE(a->GetBool("Disponible"));
    a->SetTrigger("FadeSale");
    EXPECT_EQ(a->lastTrigger, "FadeSale");
}

TEST_F(Widgets, AudioSourcesRestartAndTheListenerPausesEverything) {
    struct Fake : engine::AudioBackend {
        std::vector<std::string> calls;
        void Play(std::uint64_t v, const std::string& clip, float, float, bool) override {
            calls.push_back("play " + clip + " " + std::to_string(v != 0));
        }
        void Stop(std::uint64_t) override { calls.push_back("stop"); }
        void SetPaused(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    } fake;
    E().audio().SetBackend(&fake);
    engine::Object* o = Make("SonidoGolpe");
    auto* s = o->AddComponent<engine::AudioSource>();
    s->clip = "golpe";
    s->Play();
    s->Play();
    E().audio().SetPaused(true);
    EXPECT_TRUE(E().audio().paused());
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"resume", "play golpe 1", "play golpe 1", "pause"}));
    EXPECT_EQ(E().audio().TakePlayed(), (std::vector<std::string>{"SonidoGolpe", "SonidoGolpe"}));
    EXPECT_TRUE(E().audio().TakePlayed().empty());
    E().audio().SetBackend(nullptr);
}

TEST_F(Widgets, SourcePlayingOnAwakeStartsWhenItsCopyAppears) {
    engine::Object* model = Make("SonidoBoton");
    auto* s = model->AddComponent<engine::AudioSource>();
    s->playOnAwake = true;
    model->SetActive(false);
    E().audio().TakePlayed();
    E().Spawn(engine::Template{model});
    E().Spawn(engine::Template{model});
    EXPECT_EQ(E().audio().TakePlayed(), (std::vector<std::string>{"SonidoBoton", "SonidoBoton"}));
}

}  // namespace
}  // namespace prueba

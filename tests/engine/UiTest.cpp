// SPDX-License-Identifier: MIT
// The widget model: layout, the one hit-test, buttons and their bindings, animation
// controllers and the clips they play at game time.
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace prueba {
namespace {

using engine::PressResult;

// Loads canvases from scene JSON, presses or touches their buttons and reads the outcome twice:
// from the PressResult and from the steps a Recorder writes when a binding reaches it. The
// animation tests build on the same fixture but make their own animators and read driven
// properties by name after a number of frames. The audio tests swap in a recording backend or read
// the list of sources played. Logs, steps and played sounds pile up until cleared or taken, so
// tests empty them just before the action they measure.
class Widgets : public EngineTest {
protected:
    // A 1920x1080 canvas: a main panel with two buttons, a cover that can hide one of
    // them, and a hidden panel with a third button.
    void SetUpMenu() {
        // Positions count from the canvas centre, (960, 540): Jugar is centred at (660, 540) and
        // Calidad at (1260, 540). Tapa shares Calidad's centre, is larger and comes later among
        // the children, so it covers that button once active. The panel's own image takes no
        // touches, which leaves the empty areas free.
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
        // Loading and the first frame may record steps of their own; clearing them lets the tests
        // compare the exact list of what their presses did.
        Steps().clear();
    }
    engine::Ui& ui() { return E().ui(); }
};

TEST_F(Widgets, AnchoredRectanglesScaleWithTheScreen) {
    SetUpMenu();
    const engine::Rect r = ui().ScreenRect(*E().Find("Canvas/Panel/Jugar"));
    // Canvas centre 960, offset -300, less half the width of 200, gives a left edge at 560.
    // Vertically, 540 less half of 100 gives 490.
    EXPECT_FLOAT_EQ(r.x, 960 - 300 - 100);
    EXPECT_FLOAT_EQ(r.y, 540 - 50);
    EXPECT_FLOAT_EQ(r.w, 200);
    ui().SetScreen({960, 540});  // half the reference: everything halves
    const engine::Rect h = ui().ScreenRect(*E().Find("Canvas/Panel/Jugar"));
    EXPECT_FLOAT_EQ(h.x, (960 - 300 - 100) / 2.0f);
    EXPECT_FLOAT_EQ(h.w, 100);
    // Anchors from 0 to 1 with a sizeDelta of 0 stretch the panel to the whole screen, whatever
    // its size.
    const engine::Rect full = ui().ScreenRect(*E().Find("Canvas/Panel"));
    EXPECT_FLOAT_EQ(full.w, 960);
    EXPECT_FLOAT_EQ(full.h, 540);
}

TEST_F(Widgets, TouchOnALabelPressesTheButtonThatHoldsIt) {
    SetUpMenu();
    EXPECT_EQ(ui().Touch({660, 540}), PressResult::Settling) << "fresh in sight";
    Frames(18);  // 0.3 s
    Steps().clear();
    EXPECT_EQ(ui().Touch({660, 540}), PressResult::Pressed);
    EXPECT_THAT(Steps(), ::testing::ElementsAre("rx:Ping"));
    EXPECT_EQ(ui().Touch({5, 5}), PressResult::Hidden);  // nothing that takes touches there
}

TEST_F(Widgets, PressResultsAsAFingerWouldFindThem) {
    SetUpMenu();
    // The argument is part of what identifies a button, along with the operation: "Set" with 2
    // finds Calidad, while "Set" with 3 finds nothing.
    engine::Value two = std::int32_t{2};
    EXPECT_EQ(ui().Press("Ping", nullptr), PressResult::Pressed);
    EXPECT_EQ(ui().Press("Set", &two), PressResult::Pressed);
    EXPECT_THAT(Steps(), ::testing::ElementsAre("rx:Ping", "rx:Set 2"));
    // Pressing Calidad runs its bindings in turn: the recorder gets Set 2, then Oculto is switched
    // on, which only this flag shows.
    EXPECT_TRUE(E().Find("Canvas/Oculto")->activeSelf());  // the second binding ran too

    engine::Value three = std::int32_t{3};
    EXPECT_EQ(ui().Press("Set", &three), PressResult::NoSuchButton);
    EXPECT_EQ(ui().Press("Nada", nullptr), PressResult::NoSuchButton);

    E().Find("Canvas/Panel/Tapa")->SetActive(true);
    std::string by;
    // The optional last argument receives the name of the widget in the way.
    EXPECT_EQ(ui().Press("Set", &two, &by), PressResult::Covered);
    EXPECT_EQ(by, "Tapa");
    EXPECT_EQ(ui().Touch({1260, 540}), PressResult::Covered);  // a finger meets the cover too
    E().Find("Canvas/Panel/Tapa")->SetActive(false);

    E().Find("Canvas/Panel/Jugar")->GetComponent<engine::Button>()->SetInteractable(false);
    EXPECT_EQ(ui().Press("Ping", nullptr), PressResult::NotInteractable);
    // Oculto was opened by the press of Calidad above, so it has to be closed again for Salir to
    // count as hidden.
    E().Find("Canvas/Oculto")->SetActive(false);
    EXPECT_EQ(ui().Press("Say", nullptr), PressResult::Hidden);
    // The two steps are those of the first two presses; each refusal since then left the list
    // alone.
    EXPECT_EQ(Steps().size(), 2u);  // none of these ran an operation
}

// Pressed by its operation, a button is the one a walk of the scene in its order finds,
// however the buttons came, went, hid or were bound since the last press.
TEST_F(Widgets, APressFindsTheButtonAWalkOfTheSceneFinds) {
    SetUpMenu();
    const auto walked = [&](std::string_view operation) {
        engine::Ui::Found found;
        E().ForEachObject([&](engine::Object* o) {
            auto* b = o->GetComponent<engine::Button>();
            if (!b || std::none_of(b->onClick.begin(), b->onClick.end(), [&](const engine::Binding& x) {
                    return x.operation == operation;
                }))
                return false;
            if (o->activeInHierarchy() && b->enabled()) {
                found = {b, PressResult::Pressed};
                return true;
            }
            found.problem = PressResult::Hidden;
            return false;
        });
        return found;
    };
    engine::Object* jugar = E().Find("Canvas/Panel/Jugar");
    engine::Button* boton = jugar->GetComponent<engine::Button>();
    engine::Object* otro = nullptr;
    const auto bind = [](engine::Button& b, const char* operation) {
        b.onClick.push_back({{}, "Recorder", operation, {}});
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as loaded", [] {}},
        {"hidden", [&] { jugar->SetActive(false); }},
        {"shown", [&] { jugar->SetActive(true); }},
        {"disabled", [&] { boton->SetEnabled(false); }},
        {"a second, later in the scene",
         [&] {
             boton->SetEnabled(true);
             otro = Make("Otro");
             bind(*otro->AddComponent<engine::Button>(), "Ping");
         }},
        {"the first hidden", [&] { jugar->SetActive(false); }},
        {"the second moved before the first",
         [&] {
             jugar->SetActive(true);
             otro->SetParent(E().Find("Receptor"));
         }},
        {"the second gone", [&] { E().DestroyImmediate(otro); }},
        {"its binding gone", [&] { boton->onClick.clear(); }},
        {"bound again",
         [&] {
             jugar->SetActive(true);
             bind(*boton, "Ping");
         }},
        {"a new object's button", [&] { bind(*Make("Nuevo")->AddComponent<engine::Button>(), "Nada"); }},
        {"another binding of the first", [&] { bind(*boton, "Say"); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        for (const char* operation : {"Ping", "Say", "Nada"})
            for (int press = 0; press < 2; ++press) {
                const engine::Ui::Found want = walked(operation), got = ui().FindButton(operation, nullptr);
                EXPECT_EQ(got.button, want.button) << what << ", " << operation;
                EXPECT_EQ(got.problem, want.problem) << what << ", " << operation;
            }
    }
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
    } cases[] = {
        {{1920, 1080}, false}, {{800, 600}, false}, {{1280, 1024}, false}, {{1000, 1000}, true}, {{720, 1280}, true}};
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
    // A hit names both the widget met and the button that would take the press. For Salir they sit
    // on the same object, unlike a label inside a button.
    const engine::Hit hit = ui().HitTest({960, 540});
    ASSERT_NE(hit.widget, nullptr);
    EXPECT_EQ(hit.widget->name(), "Salir");
    EXPECT_EQ(hit.button, E().Find("Canvas/Oculto/Salir")->GetComponent<engine::Button>());
}

// The front end draws from lists the components join and leave, not from a walk of the
// scene: what it finds there is what a walk would find, frame after frame.
TEST_F(Widgets, TheDrawnListsFollowTheComponentsAsTheyComeAndGo) {
    engine::Object* abajo = Make("Abajo");
    auto* canvasAbajo = abajo->AddComponent<engine::Canvas>();
    canvasAbajo->sortingOrder = 5;
    engine::Object* arriba = Make("Arriba");
    arriba->AddComponent<engine::Canvas>();
    engine::Object* coche = Make("Coche");
    auto* malla = coche->AddComponent<engine::MeshRenderer>();
    auto* nombre = Make("Nombre", "", coche)->AddComponent<engine::Label3D>();
    Frames(1);
    auto mallas = [&] {
        std::vector<engine::MeshRenderer*> out;
        for (const auto& m : E().renders().meshes()) out.push_back(m.renderer);
        return out;
    };
    using Canvases = std::vector<engine::Canvas*>;
    using Labels = std::vector<engine::Label3D*>;
    EXPECT_EQ(ui().Canvases(), (Canvases{arriba->GetComponent<engine::Canvas>(), canvasAbajo}));
    EXPECT_EQ(mallas(), std::vector<engine::MeshRenderer*>{malla});
    EXPECT_EQ(E().renders().labels(), Labels{nombre});
    // The car's object switched off takes its name with it; a canvas's order changed where
    // it stands is seen at once.
    coche->SetActive(false);
    canvasAbajo->sortingOrder = -1;
    EXPECT_EQ(ui().Canvases(), (Canvases{canvasAbajo, arriba->GetComponent<engine::Canvas>()}));
    EXPECT_TRUE(mallas().empty());
    EXPECT_TRUE(E().renders().labels().empty());
    coche->SetActive(true);
    nombre->SetEnabled(false);
    canvasAbajo->SetEnabled(false);
    EXPECT_EQ(ui().Canvases(), Canvases{arriba->GetComponent<engine::Canvas>()});
    EXPECT_EQ(mallas(), std::vector<engine::MeshRenderer*>{malla});
    EXPECT_TRUE(E().renders().labels().empty());
    nombre->SetEnabled(true);
    E().Destroy(arriba);
    E().Destroy(coche);
    Frames(1);
    EXPECT_TRUE(ui().Canvases().empty());
    EXPECT_TRUE(mallas().empty());
    EXPECT_TRUE(E().renders().labels().empty());
    // Several keep the order they were switched on in, whichever leave and come back.
    using Meshes = std::vector<engine::MeshRenderer*>;
    Meshes hechas;
    for (const char* name : {"A", "B", "C", "D"}) hechas.push_back(Make(name)->AddComponent<engine::MeshRenderer>());
    Frames(1);
    EXPECT_EQ(mallas(), hechas);
    hechas[1]->SetEnabled(false);
    hechas[0]->SetEnabled(false);
    hechas[1]->SetEnabled(true);
    EXPECT_EQ(mallas(), (Meshes{hechas[2], hechas[3], hechas[1]}));
    hechas[0]->SetEnabled(true);
    E().DestroyImmediate(&hechas[3]->object());
    hechas[2]->SetEnabled(false);
    hechas[2]->SetEnabled(true);
    EXPECT_EQ(mallas(), (Meshes{hechas[1], hechas[0], hechas[2]}));
}

// Sets a trigger on an animator from its frame step, as a game component would.
class Disparador : public engine::Component {
public:
    engine::Animator* target = nullptr;
    static void Describe(engine::TypeBuilder<Disparador>&) {}
    void OnFrame() override {
        if (target) target->SetTrigger("FadeSale");
        // Makes the trigger fire once. Set again on each frame, it would keep restarting the fade
        // and alpha would stay near 1.
        target = nullptr;
    }
};

// Frame counts in these tests stand for time at 60 frames a second: a fade lasts 30 frames, half a
// second.
class Animation : public Widgets {
protected:
    // An animator with the standard clips, past its first frame, nothing playing yet.
    engine::Animator* Animated(const std::string& name = "Boton") {
        auto* a = Make(name)->AddComponent<engine::Animator>();
        Frames(1);
        return a;
    }
    // The -1 is what Value returns when no clip drives the property, a number no fade reaches, so
    // a missing clip cannot pass for a real alpha.
    static float Alpha(const engine::Animator& a) { return a.Value("alpha", -1); }
};

TEST_F(Animation, FadesPlayAtGameTimeFromTheirTrigger) {
    const struct {
        const char* trigger;
        int frames;
        float alpha;
    } cases[] = {{"FadeSale", 0, 1},  {"FadeSale", 15, 0.5f},  {"FadeSale", 30, 0},  {"FadeSale", 180, 0},
                 {"FadeEntra", 0, 0}, {"FadeEntra", 15, 0.5f}, {"FadeEntra", 30, 1}, {"FadeEntra", 180, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " after " + std::to_string(c.frames) + " frames");
        engine::Animator* a = Animated();
        EXPECT_FLOAT_EQ(Alpha(*a), 1);  // the cover is down until a fade says otherwise
        a->SetTrigger(c.trigger);
        Frames(c.frames);
        EXPECT_NEAR(Alpha(*a), c.alpha, 1e-4);
    }
    // Between the ends it eases: slower at the start than halfway.
    engine::Animator* a = Animated();
    a->SetTrigger("FadeEntra");
    Frames(3);
    EXPECT_LT(Alpha(*a), 0.1f * 0.5f);
}

TEST_F(Animation, ATriggerPlaysItsClipAgainFromTheStartAndTheLatestClipDrives) {
    engine::Animator* a = Animated();
    a->SetTrigger("FadeSale");
    Frames(15);
    ASSERT_NEAR(Alpha(*a), 0.5f, 1e-4);
    a->SetTrigger("FadeSale");
    EXPECT_FLOAT_EQ(Alpha(*a), 1);
    Frames(15);
    EXPECT_NEAR(Alpha(*a), 0.5f, 1e-4);
    a->SetTrigger("FadeEntra");  // halfway out, the cover comes back in from clear
    EXPECT_FLOAT_EQ(Alpha(*a), 0);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(*a), 1);
    E().log().Take();
    a->SetTrigger("Saltar");  // no clip of that name: a warning, and nothing moves
    const auto lines = E().log().Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("'Boton'"));
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("'Saltar'"));
    EXPECT_FLOAT_EQ(Alpha(*a), 1);
}

TEST_F(Animation, ABooleanBreathesWhileTrueAndRestsWhenFalse) {
    engine::Animator* a = Animated();
    EXPECT_EQ(a->Value("glow", -1), 0);
    EXPECT_EQ(a->Value("scale", -1), 1);
    a->SetBool("Disponible", true);
    std::vector<float> glow;
    // A breath takes 60/1.4, about 42.9 frames, so 42 samples stop just short of a second one and
    // the list has a single peak.
    for (int i = 0; i < 42; ++i) {  // one breath of 1/1.4 s
        Frames(1);
        glow.push_back(a->Value("glow", -1));
        EXPECT_GE(a->Value("scale", -1), 1);
        EXPECT_LE(a->Value("scale", -1), 1.05f);
    }
    const auto peak = std::max_element(glow.begin(), glow.end());
    EXPECT_NEAR(*peak, 1, 0.01);
    // Half a breath is about 21.4 frames and index 0 is the first frame, so the peak falls at
    // index 20 or 21; the tolerance of 1 allows for either.
    EXPECT_NEAR(peak - glow.begin(), 21, 1);  // up for half the breath, down for the other
    EXPECT_TRUE(std::is_sorted(glow.begin(), peak));
    // Read backwards from the last sample to the peak, the values must rise, which means that they
    // fall after it.
    EXPECT_TRUE(std::is_sorted(glow.rbegin(), std::make_reverse_iterator(peak)));
    EXPECT_GE(*std::min_element(glow.begin(), glow.end()), 0.42f - 1e-4f);  // it never goes out
    a->SetBool("Disponible", false);
    // Turning the boolean off puts both properties back at rest at once, before another frame
    // runs; the check after five frames shows that they stay there.
    EXPECT_EQ(a->Value("glow", -1), 0);
    EXPECT_EQ(a->Value("scale", -1), 1);
    Frames(5);
    EXPECT_EQ(a->Value("glow", -1), 0);
}

TEST_F(Animation, ATimeScaleOfZeroHoldsEveryClip) {
    engine::Animator* a = Animated();
    a->SetBool("Disponible", true);
    // A looping clip and a one-shot run together, so the pause is checked on both kinds.
    a->SetTrigger("FadeSale");
    Frames(10);
    const float alpha = Alpha(*a);
    // Declared as a vector of its own, not a reference, so it keeps the values from before the
    // pause.
    const std::vector<engine::Animator::Driven> before = a->values();
    E().SetTimeScale(0);
    // Far longer than the fade or one breath, so a clip that still moved would show a difference.
    Frames(120);
    ASSERT_EQ(a->values().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].property);
        EXPECT_EQ(a->values()[i].value, before[i].value);
    }
    E().SetTimeScale(1);
    Frames(5);
    EXPECT_LT(Alpha(*a), alpha);
}

TEST_F(Animation, TheFrameAnimatesAfterItsStepsAndOnlyWhatIsShowing) {
    engine::Registry::Register<Disparador>("Disparador");
    engine::Animator* a = Animated();
    engine::Animator* hidden = Animated("Oculto");
    Make("Disparador")->AddComponent<Disparador>()->target = a;
    hidden->SetTrigger("FadeSale");
    // Switched off after its trigger and before any frame, so its fade is started but still at the
    // first value.
    hidden->object().SetActive(false);
    Frames(1);  // the trigger comes in the frame steps: that same frame moves it on
    EXPECT_LT(Alpha(*a), 1);
    // A linear fade would have dropped to about 0.967 in one frame; staying above 0.99 shows a
    // single eased step.
    EXPECT_GT(Alpha(*a), 0.99f);
    EXPECT_FLOAT_EQ(Alpha(*hidden), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(Alpha(*hidden), 1);  // an inactive object's animator stands still
    hidden->object().SetActive(true);
    // Fifteen frames bring it to the middle of the fade, so the 61 frames spent inactive did not
    // count.
    Frames(15);
    EXPECT_NEAR(Alpha(*hidden), 0.5f, 1e-4);
}

// Anyone may write an animator's clips and booleans between frames: the next step follows
// them as they are then, whatever it kept of them from the step before.
TEST_F(Animation, ClipsAndBooleansChangedBetweenFramesShowAtTheNextStep) {
    engine::Animator* a = Animated();
    a->bools["Brilla"] = true;  // straight into the map, no SetBool
    a->clips[0].on = "Brilla";  // the glow follows it now
    Frames(1);
    EXPECT_GT(a->Value("glow", -1), 0.42f);
    EXPECT_EQ(a->Value("scale", -1), 1);  // its twin still follows "Disponible"
    a->bools.erase("Brilla");
    a->bools["Disponible"] = true;
    Frames(1);
    EXPECT_EQ(a->Value("glow", -1), 0);  // its boolean is gone: at rest
    EXPECT_GT(a->Value("scale", -1), 1);
    a->clips[1].property = "tono";  // renamed in place: a value of its own
    Frames(1);
    EXPECT_GT(a->Value("tono", -1), 1);
    // Two clips trade what they drive: the fade out drives the glow, the alpha rests at
    // the rest of its first clip, the breath's.
    a->clips[0].property = "alpha";
    a->clips[2].property = "glow";
    a->SetTrigger("FadeSale");
    Frames(15);
    EXPECT_EQ(a->Value("alpha", -1), 0);
    EXPECT_NEAR(a->Value("glow", -1), 0.5f, 1e-4);
    // A new list of clips in the same place.
    engine::Clip entra = a->clips[3];
    entra.on = "Disponible";
    a->clips = {entra};
    Frames(1);
    EXPECT_GT(a->Value("alpha", -1), 0);
    EXPECT_LT(a->Value("alpha", -1), 0.01f);
    Frames(30);
    EXPECT_EQ(a->Value("alpha", -1), 1);
    a->bools.clear();
    Frames(1);
    EXPECT_EQ(a->Value("alpha", -1), 0);
}

TEST_F(Animation, ClipsComeFromTheSceneFile) {
    WriteScene("Uno", R"(
      {"name": "Luz", "components": [{"type": "Animator", "bools": {"Brilla": true}, "clips": [
        {"on": "Brilla", "property": "glow", "from": 0, "to": 2, "duration": 1, "easing": "linear", "play": "loop"},
        {"on": "Crece", "property": "scale", "rest": 1, "from": 2, "to": 3, "duration": 0}]}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    auto* a = E().Find("Luz")->GetComponent<engine::Animator>();
    EXPECT_EQ(a->Value("scale", -1), 1);  // at rest until its trigger
    Frames(30);                           // it plays from the scene's start: half a second
    EXPECT_NEAR(a->Value("glow", -1), 1, 1e-4);
    Frames(45);
    EXPECT_NEAR(a->Value("glow", -1), 0.5f, 1e-4);  // round again, a quarter in
    a->SetTrigger("Crece");
    EXPECT_EQ(a->Value("scale", -1), 3);  // no time: straight to its end
    E().log().Take();
    a->SetTrigger("FadeSale");  // the scene's clips replace the standard ones
    EXPECT_EQ(E().log().Take().size(), 1u);
    EXPECT_EQ(a->Value("alpha", -1), -1);
}

TEST_F(Widgets, AudioSourcesRestartAndTheListenerPausesEverything) {
    struct Fake : engine::AudioBackend {
        std::vector<std::string> calls;
        void Play(std::uint64_t v, const std::string& clip, const engine::VoiceTone&, bool,
                  engine::AudioGroup) override {
            calls.push_back("play " + clip + " " + std::to_string(v != 0));
        }
        void Tune(std::uint64_t, const engine::VoiceTone&) override {}
        void SetVolume(engine::AudioGroup, float) override {}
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

TEST_F(Widgets, ASourceStartsAtItsOwnVolumeTimesThePlayersForItsKind) {
    // What is heard: the source's own volume times its group's.
    struct Fake : engine::AudioBackend {
        std::vector<float> volumes;
        float groups[2] = {1, 1};
        void Play(std::uint64_t, const std::string&, const engine::VoiceTone& tone, bool,
                  engine::AudioGroup group) override {
            volumes.push_back(tone.volume * groups[static_cast<int>(group)]);
        }
        void Tune(std::uint64_t, const engine::VoiceTone&) override {}
        void Stop(std::uint64_t) override {}
        void SetPaused(bool) override {}
        void SetVolume(engine::AudioGroup group, float volume) override { groups[static_cast<int>(group)] = volume; }
    } fake;
    E().audio().SetBackend(&fake);
    auto* efecto = Make("Golpe")->AddComponent<engine::AudioSource>();
    auto* musica = Make("Tema")->AddComponent<engine::AudioSource>();
    efecto->volume = musica->volume = 0.5f;
    musica->music = true;
    E().audio().SetVolumes(0.8f, 0.5f, 0.25f);
    efecto->Play();
    musica->Play();
    E().audio().SetVolumes(0, 1, 1);
    efecto->Play();
    EXPECT_EQ(fake.volumes, (std::vector<float>{0.5f * 0.8f * 0.5f, 0.5f * 0.8f * 0.25f, 0.0f}));
    E().audio().SetBackend(nullptr);
}

TEST_F(Widgets, ALoopingSoundKeepsItsToneAsTheOthersStopAndStart) {
    // Three engines hum; the first stops and a fourth starts in its place in the list of
    // loops: each retune lands on its own sound, never on the one now where it was.
    std::vector<engine::AudioSource*> fuentes;
    for (const char* nombre : {"Uno", "Dos", "Tres", "Cuatro"}) {
        auto* f = Make(nombre)->AddComponent<engine::AudioSource>();
        f->clip = "motor";
        f->loop = true;
        fuentes.push_back(f);
    }
    for (int i = 0; i < 3; ++i) fuentes[static_cast<std::size_t>(i)]->Play();
    auto afinar = [](engine::AudioSource* f, float tono) {
        f->pitch = tono;
        f->Tune();
    };
    afinar(fuentes[2], 1.5f);
    afinar(fuentes[1], 1.25f);
    fuentes[0]->Stop();
    fuentes[3]->Play();
    afinar(fuentes[2], 1.75f);
    afinar(fuentes[1], 0.5f);
    afinar(fuentes[0], 3);  // stopped: no sound takes its tone
    const auto tono = [&](const char* nombre) {
        const engine::Audio::Loop* l = E().audio().FindLoop(nombre);
        return l ? l->tone.pitch : -1.0f;
    };
    EXPECT_EQ(tono("Uno"), -1);
    EXPECT_EQ(tono("Dos"), 0.5f);
    EXPECT_EQ(tono("Tres"), 1.75f);
    EXPECT_EQ(tono("Cuatro"), 1);
    ASSERT_EQ(E().audio().loops().size(), 3u);
    EXPECT_EQ(E().audio().loops()[2].name, "Cuatro");
}

TEST_F(Widgets, SourcePlayingOnAwakeStartsWhenItsCopyAppears) {
    engine::Object* model = Make("SonidoBoton");
    auto* s = model->AddComponent<engine::AudioSource>();
    s->playOnAwake = true;
    model->SetActive(false);
    // Discards whatever the model itself played while it was being set up, leaving only the copies
    // to be counted.
    E().audio().TakePlayed();
    E().Spawn(engine::Template{model});
    E().Spawn(engine::Template{model});
    EXPECT_EQ(E().audio().TakePlayed(), (std::vector<std::string>{"SonidoBoton", "SonidoBoton"}));
}

}  // namespace
}  // namespace prueba

// SPDX-License-Identifier: MIT
// The focus of the keys and the gamepad over the hit-test's buttons: where each move
// goes, what it skips, and how opening and closing a panel moves it in and back.
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

#include "engine/ui.h"

namespace prueba {
namespace {

using engine::FocusMove;

// Three buttons a row, two rows, on a 1920x1080 canvas: Uno Dos Tres over Cuatro Cinco
// Seis. Cinco cannot be used, Seis is hidden, Dos lies under a note that takes touches.
// Abrir (below, off to the left) opens a veil with Si and Cerrar, the veil's back button.
std::string Boton(const char* name, int x, int y, const std::string& extra = "", const char* click = "") {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiRect", "anchoredPosition": [)" +
        std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [300, 120]}, {"type": "Image"},
        {"type": "Button", "onClick": [)" +
        click + "]" + extra + "}]}";
}

const std::string kPantalla = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
    Boton("Uno", -500, 200) + "," + Boton("Dos", 0, 200) + "," + Boton("Tres", 500, 200) + "," +
    Boton("Cuatro", -500, -50) + "," + Boton("Cinco", 0, -50, R"(, "interactable": false)") + "," +
    R"({"name": "Seis", "active": false, "components": [{"type": "UiRect", "anchoredPosition": [500, -50],
       "sizeDelta": [300, 120]}, {"type": "Image"}, {"type": "Button"}]},)" +
    R"({"name": "Nota", "components": [{"type": "UiRect", "anchoredPosition": [0, 200], "sizeDelta": [80, 80]},
       {"type": "Image"}]},)" +
    Boton("Abrir", -700, -350, "",
          R"({"target": "@Canvas/Velo", "component": "Object", "operation": "SetActive", "argument": true})") +
    "," + R"({"name": "Velo", "active": false, "components": [{"type": "UiRect", "anchorMin": [0, 0],
       "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}], "children": [)" +
    Boton("Si", -200, 0) + "," +
    Boton("Cerrar", 200, 0, R"(, "back": true)",
          R"({"target": "@Canvas/Velo", "component": "Object", "operation": "SetActive", "argument": false})") +
    "]}]}";

class Focus : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteScene("Uno", kPantalla);
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
    }
    std::string Focused() {
        const engine::Button* b = E().ui().focused();
        return b ? b->object().name() : "(none)";
    }
    void Put(const char* name) {
        // Focus on a button by moving there from the first choice in reading order.
        for (int i = 0; i < 12 && Focused() != name; ++i) E().ui().MoveFocus(FocusMove::Next);
        ASSERT_EQ(Focused(), name);
    }
};

TEST_F(Focus, TheFirstKeyShowsTheRingAndMovesGoToTheNearestButtonThatAFingerCouldPress) {
    EXPECT_FALSE(E().ui().focusShown());
    E().ui().MoveFocus(FocusMove::Right);
    EXPECT_TRUE(E().ui().focusShown());
    // The first choice is the button nearest the middle that can be pressed: not Dos
    // (covered) nor Cinco (not interactable).
    EXPECT_EQ(Focused(), "Cuatro");
    // Only what a finger could press, in reading order.
    std::vector<std::string> names;
    for (engine::Button* b : E().ui().Focusable()) names.push_back(b->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Uno", "Tres", "Cuatro", "Abrir"}));

    const struct {
        const char* from;
        FocusMove move;
        const char* to;
    } moves[] = {
        {"Cuatro", FocusMove::Up, "Uno"},      {"Uno", FocusMove::Right, "Tres"},  // over the covered Dos
        {"Tres", FocusMove::Down, "Cuatro"},  // Seis is hidden, Cinco not interactable
        {"Cuatro", FocusMove::Down, "Abrir"},  {"Abrir", FocusMove::Left, "Abrir"},  // nothing there: stays
        {"Abrir", FocusMove::Next, "Uno"},                                           // Tab wraps round
        {"Uno", FocusMove::Previous, "Abrir"},
    };
    for (const auto& m : moves) {
        Put(m.from);
        E().ui().MoveFocus(m.move);
        EXPECT_EQ(Focused(), m.to) << m.from << " " << engine::FocusMoveName(m.move);
    }
    // A finger hides the ring; the next key shows it again where it was, without moving.
    E().ui().Touch({5, 5});
    EXPECT_FALSE(E().ui().focusShown());
    E().ui().MoveFocus(FocusMove::Up);
    EXPECT_TRUE(E().ui().focusShown());
    EXPECT_EQ(Focused(), "Abrir");
    EXPECT_EQ(E().ui().PressFocused(), engine::PressResult::Pressed);
    EXPECT_TRUE(E().Find("Canvas/Velo")->activeInHierarchy());
}

TEST_F(Focus, APanelTakesTheFocusAndClosingItGivesItBackToItsOpener) {
    Put("Abrir");
    ASSERT_EQ(E().ui().PressFocused(), engine::PressResult::Pressed);
    Frames(1);
    // The veil covers the opener: the focus goes in, to the button nearest the middle.
    EXPECT_EQ(Focused(), "Si");
    // The back key presses the veil's own back button, and the focus comes home.
    EXPECT_EQ(E().ui().PressBack(), engine::PressResult::Pressed);
    EXPECT_FALSE(E().Find("Canvas/Velo")->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(Focused(), "Abrir");
    // With no back button on screen, the back key presses nothing.
    EXPECT_EQ(E().ui().PressBack(), engine::PressResult::NoSuchButton);
    // The ring's clock runs at the frame time and starts again on each new button.
    const float before = E().ui().focusTime();
    Frames(3);
    EXPECT_NEAR(E().ui().focusTime() - before, 3 * engine::Engine::kFixedStep, 1e-4);
    E().ui().MoveFocus(FocusMove::Up);
    EXPECT_EQ(Focused(), "Cuatro");
    EXPECT_EQ(E().ui().focusTime(), 0);
}

}  // namespace
}  // namespace prueba

// SPDX-License-Identifier: MIT
// The layout check on a small screen laid out wrong on purpose: it names each fault, in the
// window where it happens, and passes over what lies on top by design.
#include "tests/support/engine_fixture.h"
#include "tests/support/layout_check.h"

namespace prueba {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::UnorderedElementsAreArray;

// A card with a title (and its shadow), a caption that pokes out of its top and two
// buttons laid over each other; a note over the card's corner; a square off the right
// edge; a label that only a tall window puts on the card; and a veil with a window of
// its own over all of it.
constexpr const char* kPantallaRota = R"(
  {"name": "Canvas", "components": [{"type": "Canvas", "tallBelowAspect": 1.2}], "children": [
    {"name": "Tarjeta", "components": [{"type": "UiRect", "sizeDelta": [800, 400]}, {"type": "Image"}], "children": [
      {"name": "Titulo", "components": [{"type": "UiRect", "anchoredPosition": [0, 150], "sizeDelta": [600, 60]},
                                        {"type": "Label", "text": "Titulo"}]},
      {"name": "Sombra", "tag": "Superpuesto",
       "components": [{"type": "UiRect", "anchoredPosition": [4, 146], "sizeDelta": [600, 60]},
                      {"type": "Label", "text": "Titulo"}]},
      {"name": "Fuera", "components": [{"type": "UiRect", "anchoredPosition": [0, 230], "sizeDelta": [300, 60]},
                                       {"type": "Label", "text": "Fuera"}]},
      {"name": "Si", "components": [{"type": "UiRect", "anchoredPosition": [-150, -100], "sizeDelta": [250, 100]},
                                    {"type": "Image"}, {"type": "Button"}]},
      {"name": "No", "components": [{"type": "UiRect", "anchoredPosition": [50, -100], "sizeDelta": [250, 100]},
                                    {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Nota", "components": [{"type": "UiRect", "anchoredPosition": [300, -180], "sizeDelta": [200, 60]},
                                    {"type": "Label", "text": "Nota"}]},
    {"name": "Borde", "components": [{"type": "UiRect", "anchoredPosition": [1000, 0]}, {"type": "Image"}]},
    {"name": "Invisible", "components": [{"type": "UiRect", "anchoredPosition": [0, -150]},
                                         {"type": "Image", "color": [1, 1, 1, 0]}]},
    {"name": "Alto", "components": [{"type": "UiRect", "anchoredPosition": [0, -400], "sizeDelta": [300, 60]},
                                    {"type": "UiRectTall", "anchoredPosition": [0, -20], "sizeDelta": [300, 60]},
                                    {"type": "Label", "text": "Alto"}]},
    {"name": "Velo", "tag": "Capa",
     "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}],
     "children": [
      {"name": "Ventana", "components": [{"type": "UiRect", "sizeDelta": [600, 300]}, {"type": "Image"}]}]}]})";

Matcher<std::string> Overlap(const char* a, const char* b) {
    return AllOf(HasSubstr(std::string("Canvas/") + a + " ("), HasSubstr(std::string(" and Canvas/") + b + " ("),
                 HasSubstr("overlap"));
}
Matcher<std::string> Fault(const char* widget, const char* what) {
    return AllOf(HasSubstr(std::string("Canvas/") + widget + " ("), HasSubstr(what));
}

class LayoutCheck : public EngineTest {};

TEST_F(LayoutCheck, NamesEveryFaultOfABrokenScreenInTheWindowWhereItShows) {
    WriteScene("Uno", kPantallaRota);
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    Frames(1);
    const std::vector<Matcher<std::string>> everywhere = {
        Fault("Tarjeta/Fuera", "runs out of Canvas/Tarjeta"),
        Overlap("Tarjeta/Si", "Tarjeta/No"),
        Overlap("Tarjeta", "Nota"),
        Fault("Borde", "runs off the screen"),
    };
    std::vector<Matcher<std::string>> tall = everywhere;
    tall.push_back(Overlap("Tarjeta", "Alto"));
    struct Case {
        engine::Vec2 window;
        const std::vector<Matcher<std::string>>& faults;
    } cases[] = {{{1920, 1080}, everywhere}, {{800, 600}, everywhere}, {{720, 1280}, tall}};
    for (const Case& c : cases)
        EXPECT_THAT(LayoutFaults(E(), c.window), UnorderedElementsAreArray(c.faults))
            << c.window.x << "x" << c.window.y;
    EXPECT_EQ(E().ui().screen().x, 1920) << "the check leaves the screen size as it found it";
}

}  // namespace
}  // namespace prueba

// SPDX-License-Identifier: MIT
// Words in a widget's rectangle: Spanish letters read right, lines broken where they
// should be, text shrunk to stay inside, and every letter present in the font.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/fonts.h"
#include "platform/desktop/text_layout.h"

namespace {

using platform::desktop::DecodeUtf8;
using platform::desktop::FitText;
using platform::desktop::FitTextOrCut;
using platform::desktop::LineStart;
using platform::desktop::TextBlock;

// Every character is as wide as half the size: easy to reason about.
float Monospace(std::string_view text, float size) {
    return static_cast<float>(DecodeUtf8(text).size()) * size * 0.5f;
}

std::vector<std::string> Lines(const TextBlock& b) {
    std::vector<std::string> out;
    for (const auto& l : b.lines) out.push_back(l.text);
    return out;
}

TEST(TextLayout, Utf8ReadsEverySpanishLetterAndSurvivesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("¿Qué año?"), U"¿Qué año?");
    EXPECT_EQ(DecodeUtf8("¡Ñandú, pingüino, acción!"), U"¡Ñandú, pingüino, acción!");
    EXPECT_EQ(DecodeUtf8("€ …"), U"€ …");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");  // cut short
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              U"\uFFFD"
              "b");                                // not a start
    EXPECT_EQ(DecodeUtf8("\xC3(x"), U"\uFFFD(x");  // a start without its follower
}

TEST(TextLayout, LinesBreakAndShrinkToStayInTheirBox) {
    struct Case {
        const char* text;
        float width, height, size;
        std::vector<std::string> lines;
        float finalSize;  // 0: the size asked for
    } cases[] = {
        {"Jugar", 200, 50, 20, {"Jugar"}, 0},
        {"Comprar auto nuevo", 90, 100, 20, {"Comprar", "auto", "nuevo"}, 0},
        {"Dos líneas\ncon salto", 400, 100, 20, {"Dos líneas", "con salto"}, 0},
        {"Uno\n\nTres", 400, 100, 20, {"Uno", "", "Tres"}, 0},
        // Two lines of 20 do not fit 38 high: one step smaller they do.
        {"Ningún golpe te frena durante diez segundos",
         220,
         38,
         20,
         {"Ningún golpe te frena", "durante diez segundos"},
         20 * 0.92f},
        // At the smallest size a word too long for the box is cut between letters.
        {"Supercalifragilístico", 40, 100, 20, {"Supercali", "fragilíst", "ico"}, 20 * platform::desktop::kSmallest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextBlock b = FitText(c.text, c.width, c.height, c.size, Monospace);
        EXPECT_EQ(Lines(b), c.lines);
        EXPECT_NEAR(b.size, c.finalSize == 0 ? c.size : c.finalSize, c.size * 0.08f);
        for (const auto& l : b.lines) EXPECT_LE(l.width, c.width + 0.5f);
    }
}

// A text with a floor shrinks only to it; still too long there, it is one line cut at a
// letter and ended with an ellipsis, as wide as the box allows.
TEST(TextLayout, AFloorStopsTheShrinkingAndCutsTheLineWithAnEllipsis) {
    struct Case {
        const char* text;
        float width, height, size, smallest;
        std::vector<std::string> lines;
        float finalSize;
    } cases[] = {
        {"Apodo", 200, 70, 32, 14, {"Apodo"}, 32},
        // 18 letters at 32 would need 288: it fits one step above the floor of 14...
        {"PríncipeDeLaGuerra", 150, 70, 32, 14, {"PríncipeDeLaGuerra"}, 32 * std::pow(0.92f, 8.0f)},
        // ...but not in a box half as wide: 14 px and cut, the ellipsis included.
        {"PríncipeDeLaGuerra", 75, 70, 32, 14, {"PríncipeD…"}, 14},
        // A space before the cut is left out.
        {"Gran Príncipe", 42, 20, 32, 14, {"Gran…"}, 14},
        // A larger interface raises the floor: fewer letters, larger.
        {"PríncipeDeLaGuerra", 75, 70, 32, 21, {"Prínci…"}, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        const TextBlock b = FitTextOrCut(c.text, c.width, c.height, c.size, c.smallest, Monospace);
        EXPECT_EQ(Lines(b), c.lines);
        EXPECT_NEAR(b.size, c.finalSize, 0.01f);
        EXPECT_GE(b.size, c.smallest - 0.01f);
        for (const auto& l : b.lines) EXPECT_LE(l.width, c.width + 0.5f);
    }
}

TEST(TextLayout, EachAlignmentPlacesTheLine) {
    const platform::desktop::TextLine line{"abc", 30};
    EXPECT_FLOAT_EQ(LineStart(line, 100, 200, "left"), 100);
    EXPECT_FLOAT_EQ(LineStart(line, 100, 200, "center"), 185);
    EXPECT_FLOAT_EQ(LineStart(line, 100, 200, "right"), 270);
    EXPECT_FLOAT_EQ(LineStart(line, 100, 200, "justified"), 185);
}

TEST(TextLayout, TheFontsHoldEverySpanishLetter) {
    ImGuiContext* context = ImGui::CreateContext();
    platform::desktop::Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(CINCO_FONT_DIR, error)) << error;
    for (bool bold : {false, true})
        for (float size : {12.0f, 40.0f, 200.0f}) {
            ImFont* f = fonts.Pick(bold, size);
            ASSERT_NE(f, nullptr);
            for (char32_t c : std::u32string_view(U"áéíóúÁÉÍÓÚñÑüÜ¿¡ºª€…"))
                EXPECT_NE(f->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << "U+" << std::hex << +c;
        }
    // A larger size picks a face baked at least as large, so that words stay sharp.
    EXPECT_GE(fonts.Pick(false, 60)->FontSize, 60);
    EXPECT_LT(fonts.Pick(false, 15)->FontSize, fonts.Pick(false, 60)->FontSize);
    ImGui::DestroyContext(context);
}

}  // namespace

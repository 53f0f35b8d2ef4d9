// SPDX-License-Identifier: MIT
// Where the window opens again: the kept place read with care, and fitted to the displays
// there are at the next launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/window_place.h"

namespace {

using platform::desktop::DisplayArea;
using platform::desktop::FitWindowPlace;
using platform::desktop::ReadWindowPlace;
using platform::desktop::WindowPlace;
using platform::desktop::WindowPlaceText;

// Writes window places to text and reads them back, feeds the reader texts it must refuse, and
// fits kept places to a fixed pair of displays. The reader answers with a bool, fills the caller's
// place and puts its complaint in a string. Fitting returns a new place, which is compared field
// by field with the expected one. The tests share no state and can run in any order.
TEST(LugarDeLaVentana, KeptAndReadBackWithOrWithoutItsPlaceOnTheDesktop) {
    // The second place gives only its size and fullscreen flag; the other fields take their
    // defaults, and those must come back too.
    for (const WindowPlace kept : {WindowPlace{900, 600, true, true, -40, 30, 1}, WindowPlace{1024, 576, false}}) {
        WindowPlace read{};
        std::string problem;
        ASSERT_TRUE(ReadWindowPlace(WindowPlaceText(kept), read, problem)) << problem;
        EXPECT_EQ(read.width, kept.width);
        EXPECT_EQ(read.height, kept.height);
        EXPECT_EQ(read.fullscreen, kept.fullscreen);
        EXPECT_EQ(read.placed, kept.placed);
        EXPECT_EQ(read.x, kept.x);
        EXPECT_EQ(read.y, kept.y);
        EXPECT_EQ(read.display, kept.display);
    }
}

TEST(LugarDeLaVentana, ABrokenFileLeavesThePlaceAsItWas) {
    const char* broken[] = {
        "",
        "[1, 2]",
        R"({"ancho": 800, "alto": 600, "pantalla": 0})",                                     // no pantallaCompleta
        R"({"ancho": 100, "alto": 600, "pantalla": 0, "pantallaCompleta": false})",          // narrower than a window
        R"({"ancho": 800, "alto": "600", "pantalla": 0, "pantallaCompleta": false})",        // a text
        R"({"ancho": 800, "alto": 600, "pantalla": -1, "pantallaCompleta": false})",         // no such display
        R"({"ancho": 800, "alto": 600, "pantalla": 0, "pantallaCompleta": 1})",              // not true or false
        R"({"ancho": 800, "alto": 600, "pantalla": 0, "pantallaCompleta": false, "x": 5})",  // x without y
    };
    for (const char* text : broken) {
        // 640x360 appears in none of the texts, so a reader that filled the place before it had
        // checked everything would be caught, for example with 800 in the width.
        WindowPlace place{640, 360, false};
        std::string problem;
        EXPECT_FALSE(ReadWindowPlace(text, place, problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
        EXPECT_EQ(place.width, 640) << text;
        EXPECT_EQ(place.height, 360) << text;
    }
}

TEST(LugarDeLaVentana, FitsTheDisplaysThereAreNow) {
    // Two displays side by side: 1920x1080, and 1280x1024 to its right.
    const std::vector<DisplayArea> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // Places are written as width, height, fullscreen, placed, x, y, display, with x and y in
    // desktop coordinates: 2000 lies 80 into the second display. A window that sticks out is
    // pushed back inside: 800x600 at 1700, 900 moves to 1920 - 800 = 1120 and 1080 - 600 = 480.
    const struct {
        const char* what;
        WindowPlace kept, fitted;
    } cases[] = {
        {"as it was", {800, 600, false, true, 100, 50, 0}, {800, 600, false, true, 100, 50, 0}},
        {"on the second display", {800, 600, true, true, 2000, 100, 1}, {800, 600, true, true, 2000, 100, 1}},
        {"its display gone: the middle of the first",
         {800, 600, false, true, 5000, 50, 2},
         {800, 600, false, false, 5000, 50, 0}},
        {"larger than its display", {2560, 1440, false, true, 0, 0, 1}, {1280, 1024, false, true, 1920, 0, 1}},
        {"partly off its display", {800, 600, false, true, 1700, 900, 0}, {800, 600, false, true, 1120, 480, 0}},
        {"above and left of it", {800, 600, false, true, -300, -200, 0}, {800, 600, false, true, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const WindowPlace got = FitWindowPlace(c.kept, displays);
        EXPECT_EQ(got.width, c.fitted.width) << c.what;
        EXPECT_EQ(got.height, c.fitted.height) << c.what;
        EXPECT_EQ(got.fullscreen, c.fitted.fullscreen) << c.what;
        EXPECT_EQ(got.placed, c.fitted.placed) << c.what;
        // Without placed the position does not count, so the 5000, 50 in that row is not compared.
        if (c.fitted.placed) {
            EXPECT_EQ(got.x, c.fitted.x) << c.what;
            EXPECT_EQ(got.y, c.fitted.y) << c.what;
        }
        EXPECT_EQ(got.display, c.fitted.display) << c.what;
    }
}

}  // namespace

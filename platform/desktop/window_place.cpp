// SPDX-License-Identifier: MIT
#include "platform/desktop/window_place.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::desktop {

namespace {

// A whole number of the table within [least, most]; false with `problem` set otherwise.
bool Whole(const nlohmann::json& table, const char* key, int least, int most, int& out, std::string& problem) {
    const auto it = table.find(key);
    if (it == table.end()) {
        problem = std::string("no ") + key;
        return false;
    }
    // The range is checked on the long long, before the cast to int: 4294967616 is refused here,
    // where narrowing it first could turn it into a plausible 320. A number written as 1280.0 is
    // refused too, since it is not stored as an integer.
    if (!it->is_number_integer() || it->get<long long>() < least || it->get<long long>() > most) {
        problem =
            std::string(key) + " is not a whole number from " + std::to_string(least) + " to " + std::to_string(most);
        return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
}

}  // namespace

bool ReadWindowPlace(std::string_view text, WindowPlace& place, std::string& problem) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // is refused by the same test as a list or a bare number.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object()) {
        problem = "it is not a table of the window's place";
        return false;
    }
    constexpr int kFar = 1 << 16;  // farther than any desktop reaches
    // Filled apart from `place` and copied over only after the last check, so a late failure
    // cannot leave it half changed.
    WindowPlace read;
    if (!Whole(table, "ancho", kSmallestWidth, kFar, read.width, problem) ||
        !Whole(table, "alto", kSmallestHeight, kFar, read.height, problem) ||
        !Whole(table, "pantalla", 0, 64, read.display, problem))
        return false;
    const auto full = table.find("pantallaCompleta");
    if (full == table.end() || !full->is_boolean()) {
        problem = "pantallaCompleta is not true or false";
        return false;
    }
    read.fullscreen = full->get<bool>();
    // The place is optional: some displays never tell a window where it is.
    if (table.contains("x") || table.contains("y")) {
        // Either key alone is a failure: with x but no y, the problem reads "no y".
        if (!Whole(table, "x", -kFar, kFar, read.x, problem) || !Whole(table, "y", -kFar, kFar, read.y, problem))
            return false;
        read.placed = true;
    }
    place = read;
    return true;
}

std::string WindowPlaceText(const WindowPlace& place) {
    nlohmann::json table = {{"ancho", place.width},
                            {"alto", place.height},
                            {"pantallaCompleta", place.fullscreen},
                            {"pantalla", place.display}};
    // Leaving both keys out is what makes ReadWindowPlace give back `placed` as false.
    if (place.placed) {
        table["x"] = place.x;
        table["y"] = place.y;
    }
    return table.dump(2) + "\n";
}

WindowPlace FitWindowPlace(WindowPlace place, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) return place;
    if (place.display < 0 || place.display >= static_cast<int>(displays.size())) {
        place.display = 0;
        // The old x and y belonged to the display that is gone.
        place.placed = false;
    }
    const DisplayArea& d = displays[static_cast<std::size_t>(place.display)];
    // std::clamp needs its upper limit no lower than its lower one, hence the max: a display 300
    // wide still gives a width of 320.
    place.width = std::clamp(place.width, kSmallestWidth, std::max(d.width, kSmallestWidth));
    place.height = std::clamp(place.height, kSmallestHeight, std::max(d.height, kSmallestHeight));
    if (place.placed) {
        // Uses the width already fitted above. On a display at x 1920, 1280 wide, a window 800
        // wide at 3000 moves back to 2400; one wider than the display starts at its left edge.
        place.x = std::clamp(place.x, d.x, std::max(d.x, d.x + d.width - place.width));
        place.y = std::clamp(place.y, d.y, std::max(d.y, d.y + d.height - place.height));
    }
    return place;
}

}  // namespace platform::desktop

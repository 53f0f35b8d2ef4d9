// SPDX-License-Identifier: MIT
#pragma once
// A showroom car's picture for its tile ("car:N" as an Image's sprite): the car's own
// shape, seen three-quarters from the front and a little from above, drawn as flat
// triangles lit by the sun, furthest first. The picture of each car is worked out once;
// drawing it is then one run of triangles into the list.
#include <imgui.h>

#include <string_view>

#include "engine/math.h"

namespace platform::desktop {

// The car a sprite name shows, "car:0" to "car:18"; -1 for any other name.
int PictureCar(std::string_view sprite);

// Draws the picture of that car, as large as fits the rectangle and in its middle, its
// colours multiplied by `tint`. Only for lists drawing with the PlainColour() or the
// SolidColour() texture.
void DrawCarPicture(ImDrawList* list, int car, ImVec2 min, ImVec2 max, engine::Color tint);

}  // namespace platform::desktop

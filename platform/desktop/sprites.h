// SPDX-License-Identifier: MIT
#pragma once
// The pictures an Image names, drawn with shapes: panels ("", "rounded", "circle") and the
// frame of a rounded panel ("outline") stretch to the rectangle; icons keep their
// proportions in the middle of it. An icon's own
// colours are multiplied by the image's colour, so a white image shows them as they are.
#include <imgui.h>

#include <string_view>

#include "engine/math.h"

namespace platform::desktop {

// Draws into the list; min and max are the rectangle's corners in pixels, y down.
// False when the name is unknown (a rounded panel is drawn instead).
bool DrawSprite(ImDrawList* list, std::string_view sprite, ImVec2 min, ImVec2 max, engine::Color tint);

// A sprite name the front end draws.
bool KnownSprite(std::string_view sprite);

// Round shapes as a few quads, their outline carried in the corners' uv (a length of 1
// is the edge) and smoothed over a pixel by the plain-colour shader, instead of fans of
// slivers with a fringe round them: a software rasteriser pays for every 4x4 block that
// each triangle touches. Their rims are drawn with the PlainColour() texture whatever the
// list's own: for lists drawing with PlainColour() or SolidColour().
void FillEllipse(ImDrawList* list, ImVec2 centre, float rx, float ry, ImU32 colour);
void FillRounded(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 colour, float radius);

}  // namespace platform::desktop

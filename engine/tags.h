// SPDX-License-Identifier: MIT
#pragma once
// The names over the cars, laid out on the screen: each name's letters kept between a legible
// size and the HUD's own, faded as its car nears the camera or falls behind the player,
// shortened with an ellipsis when long, stacked over one another instead of piling, kept off
// every HUD widget; the player's own name hangs under its car, smaller. Worked out from what
// the engine holds (the main camera, the names, the widgets), so a headless run, the state
// dump and the window all see the same names in the same places; the painter only draws them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Engine;
class Label3D;
class Ui;

// Pixels, y down, from the top-left corner of the window.
struct ScreenBox {
    float x = 0, y = 0, w = 0, h = 0;
    bool Overlaps(const ScreenBox& o) const;
    bool Within(Vec2 window) const;
};

// A name's letters in pixels, measured as a widget label's font size is, for a window whose
// HUD is drawn at `hudScale` canvas units to the pixel.
struct TagLimits {
    float smallest = 0;  // never smaller than legible
    float largest = 0;   // never larger than the HUD's body labels
    float own = 0;       // the player's own name, smaller than the rivals'
};
// The HUD's body labels (the coins, the metres, "Rivales") are 30 units high; legible is
// 16 units, and never under 12 pixels; the player's own name is at most 22 units.
TagLimits TagLimitsFor(float hudScale);

// A name as the camera sees it, before it is laid out.
struct TagSight {
    const Label3D* label = nullptr;
    Vec2 point;        // where its place falls on the screen
    float pixels = 0;  // the height its letters would have at that distance
    float depth = 0;   // metres from the camera to its place, along the view
    float behind = 0;  // metres its car is behind the player's (negative ahead)
    bool own = false;  // the player's: hangs from `point`, never stands over the road
};

// A name as drawn.
struct TagPlace {
    const Label3D* label = nullptr;
    std::string shown;  // its text, shortened with "…" when too long
    ScreenBox box;      // its plate
    float pixels = 0;   // the height of its letters
    float alpha = 0;    // 0 hidden .. 1 whole
};

// Whole from 9 m of the camera out, gone at 4 m; gone 3 m behind the player; a name further
// than 80 m up the road is not shown.
inline constexpr float kTagFadeNear = 4, kTagFadeFar = 9, kTagFadeBehind = 3, kTagFarthest = 80;
// At most this many letter heights wide before the name is shortened.
inline constexpr float kTagWidest = 9;

// How wide `text` is in the bold face with letters `pixels` high (a slight overestimate,
// so that the painter's letters always fit the plate).
float TagTextWidth(std::string_view text, float pixels);
// The text, cut at a whole character and ended with "…", so that it measures at most `width`.
std::string ShortenToWidth(const std::string& text, float width, float pixels);

// What a name must keep off.
struct HudBoxes {
    // The widgets drawn on the active canvases: images that show, labels. Backdrops over the
    // whole window are left out: a name may lie under them.
    std::vector<ScreenBox> widgets;
    // The places the widgets keep clear (where the player's car shows): a rival's name keeps
    // off them too, the player's own may lie there.
    std::vector<ScreenBox> spaces;
};
// The tag of a widget that draws nothing and keeps its place clear.
inline constexpr const char* kKeptClear = "Espacio";
// The boxes of the active canvases at the ui's screen size.
HudBoxes HudBoxesOf(const Ui& ui);
// The same boxes into `hud`, whose room is kept for the next frame.
void HudBoxesInto(const Ui& ui, HudBoxes& hud);

// The plates of the names in sight, in drawing order (far first, the player's last), none
// over the HUD, none over another, all inside the window; a name with no room left is not
// shown.
std::vector<TagPlace> LayOutTags(const std::vector<TagSight>& sights, const HudBoxes& hud, Vec2 window,
                                 const TagLimits& limits);
// Canvas units to the pixel of the HUD (the first canvas drawn) at the ui's screen size.
float HudScale(const Ui& ui);

// Every name of the scene laid out for a window of that many pixels, as the main camera sees
// it over the canvases as they stand.
std::vector<TagPlace> TagsInView(Engine& engine, Vec2 window);

// What the names are laid out in, kept from one drawn frame to the next: once it has grown to
// the scene's names, a frame lays them out again without allocating.
struct TagLayout {
    std::vector<TagSight> sights;
    HudBoxes hud;
    std::vector<const TagSight*> order;
    std::vector<TagPlace> placed;  // its first names are the ones laid out last
};
// The same names in the same places as TagsInView, held in `layout` until its next use.
std::span<const TagPlace> TagsInView(Engine& engine, Vec2 window, TagLayout& layout);

}  // namespace engine

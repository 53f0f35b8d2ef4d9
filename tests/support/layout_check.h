// SPDX-License-Identifier: MIT
#pragma once
// What a player calls a broken screen, read from the widget model: a widget that runs off
// the screen or out of the card that holds it, or that lies over another widget; a name over
// a car that runs off the screen, lies over a widget (a backdrop over the whole window aside)
// or over another name.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"

namespace prueba {

// Tags a scene gives its widgets for the check.
// "Capa": a layer over everything drawn before it (a modal veil, the pause card): what it
// holds, and what is drawn after it, is checked against itself, not against what lies under.
inline constexpr const char* kCapa = "Capa";
// "Superpuesto": the widget and what it holds lie over their neighbours on purpose (a title's
// shadow, the cover over blocked controls, a highlight); they are checked among themselves only.
inline constexpr const char* kSuperpuesto = "Superpuesto";
// "Espacio": draws nothing but keeps its place clear, such as the car on display.
inline constexpr const char* kEspacio = "Espacio";

// The faults of the screen as it stands, laid out for a window of that many pixels; one
// line each, naming the widgets by their paths.
std::vector<std::string> LayoutFaults(engine::Engine& engine, engine::Vec2 window);

// The focus ring of the keys and the gamepad, on every button that can have the focus:
// one line for each ring that runs off the screen or is too cut to go round its button
// (it is drawn over everything, so only the screen's edge can cut it). `buttons` counts
// the buttons checked.
std::vector<std::string> FocusRingFaults(engine::Engine& engine, engine::Vec2 window, int* buttons = nullptr);

}  // namespace prueba

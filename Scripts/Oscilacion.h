// SPDX-License-Identifier: MIT
#pragma once
// The slow sway of a car around its place on the road, the same for the player's car and
// for every rival.
#include "engine/engine.h"

namespace oscilacion {

// A new target offset in [-0.005, 0.005] and a new rate in [0.008, 0.035] a second.
void Nueva(engine::Random& azar, float& destino, float& velocidad);

// One frame of sway: the offset moves towards its target at its rate, a new target is
// drawn once it is reached, and the offset is added to the car's z. It is added once a
// frame and not scaled by time, so the car wanders slowly forwards and backwards, even
// while the game is paused.
void Avanzar(engine::Object& coche, float& oscilacionZ, float& destino, float& velocidad);

}  // namespace oscilacion

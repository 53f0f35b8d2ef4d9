// SPDX-License-Identifier: MIT
#pragma once

// Makes every component of the game known to the engine by its class name, so that the
// scene files can name them.
void RegistrarComponentesDelJuego();

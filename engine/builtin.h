// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Makes the engine's own components known to the scene loader by name.
void RegisterEngineComponents();

}  // namespace engine

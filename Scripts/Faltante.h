// SPDX-License-Identifier: MIT
#pragma once
// A reference that the scene left empty: one log line that names the field holding it,
// as its class describes the field ("CanvasScript: the scene has no PanelPausa"). The
// game carries on without it.

namespace engine {
class Engine;
}

void AvisarFalta(engine::Engine& e, const void* campo);

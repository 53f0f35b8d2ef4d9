// SPDX-License-Identifier: MIT
#pragma once
// A reference that the scene left empty: one log line that names the field holding it,
// as its class describes the field ("CanvasScript: the scene has no PanelPausa"). The
// game carries on without it.

void AvisarFalta(const void* campo);

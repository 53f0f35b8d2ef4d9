// SPDX-License-Identifier: MIT
#pragma once
// Guard and log. A problem at run time in a component (a missing receiver, an exhausted
// list, a reference the scene left empty) is one line in its game's log that names the
// component's class and its object, "PlayerController on 'Player': no Escudo to raise",
// and the game carries on.
#include <string_view>

namespace engine {
class Component;
class Engine;
}  // namespace engine

void Avisar(const engine::Component& quien, std::string_view problema);    // an error
void Advertir(const engine::Component& quien, std::string_view problema);  // a warning

// A reference that the scene left empty: the line names the field holding it, as its
// class describes the field ("CanvasScript on 'Canvas': the scene has no PanelPausa").
void AvisarFalta(engine::Engine& e, const void* campo);

// The guard itself: when `condicion` holds, logs `problema` as Avisar does and returns
// from the caller, with the value given after it if any. `problema` is built only then.
//   GUARDIA(!HurtBox, *this, "no HurtBox to switch off after a hit");
#define GUARDIA(condicion, quien, problema, ...)                                                                       \
    do {                                                                                                               \
        if (condicion) {                                                                                               \
            Avisar((quien), (problema));                                                                               \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (false)

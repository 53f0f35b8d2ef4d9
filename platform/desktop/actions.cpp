// SPDX-License-Identifier: MIT
#include "platform/desktop/actions.h"

namespace platform::desktop {

const std::array<ActionInfo, kActionCount>& Actions() {
    // Every key of the game first skips the opening splash while it plays. Back closes an
    // ad on show, then presses the screen's own back button, and in a race pauses it.
    static const std::array<ActionInfo, kActionCount> actions{{
        {Action::Left,
         "izquierda",
         "Izquierda",
         {"SaltarIntro", "PlayerControllerMoverIzquerda"},
         false,
         {},
         {"Left", "A"},
         {"dpleft"}},
        {Action::Right,
         "derecha",
         "Derecha",
         {"SaltarIntro", "PlayerControllerMoverDerecha"},
         false,
         {},
         {"Right", "D"},
         {"dpright"}},
        {Action::Nitro,
         "nitro",
         "Nitro",
         {"SaltarIntro", "RivalesManagerNitroParaPlayer"},
         false,
         {},
         {"Up", "W", "Space"},
         {"a"}},
        {Action::Ability,
         "habilidad",
         "Habilidad",
         {"SaltarIntro", "UsarHabilidad"},
         false,
         {},
         {"Down", "S", "E"},
         {"x"}},
        {Action::Pause,
         "pausa",
         "Pausa",
         {"SaltarIntro", "Close", "ContinaurJuego", "ActivarPanelPausa"},
         false,
         {},
         {"P"},
         {"start"}},
        {Action::Back,
         "atras",
         "Atrás",
         {"SaltarIntro", "Close"},
         true,
         {"ActivarPanelPausa"},
         {"Escape", "Backspace"},
         {"b"}},
        {Action::Fullscreen, "pantallaCompleta", "Pantalla completa", {}, false, {}, {"F11"}, {}},
        {Action::Screenshot, "captura", "Captura de pantalla", {}, false, {}, {"F12"}, {}},
    }};
    return actions;
}

const ActionInfo& InfoOf(Action a) {
    return Actions()[static_cast<std::size_t>(a)];
}

}  // namespace platform::desktop

// SPDX-License-Identifier: MIT
#include "platform/desktop/actions.h"

namespace platform::desktop {

const std::array<ActionInfo, kActionCount>& Actions() {
    // Every key of the game first skips the opening splash while it plays.
    static const std::array<ActionInfo, kActionCount> actions{{
        {Action::Left, "izquierda", {"SaltarIntro", "PlayerControllerMoverIzquerda"}, {"Left", "A"}, {"dpleft"}},
        {Action::Right, "derecha", {"SaltarIntro", "PlayerControllerMoverDerecha"}, {"Right", "D"}, {"dpright"}},
        {Action::Nitro, "nitro", {"SaltarIntro", "RivalesManagerNitroParaPlayer"}, {"Up", "W", "Space"}, {"a"}},
        {Action::Ability, "habilidad", {"SaltarIntro", "UsarHabilidad"}, {"Down", "S", "E"}, {"x"}},
        {Action::Pause,
         "pausa",
         {"SaltarIntro", "Close", "ContinaurJuego", "ActivarPanelPausa"},
         {"Escape"},
         {"start"}},
        {Action::Fullscreen, "pantallaCompleta", {}, {"F11"}, {}},
        {Action::Screenshot, "captura", {}, {"F12"}, {}},
    }};
    return actions;
}

const ActionInfo& InfoOf(Action a) {
    return Actions()[static_cast<std::size_t>(a)];
}

}  // namespace platform::desktop

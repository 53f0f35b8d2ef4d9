#include "platform/desktop/actions.h"

namespace platform::desktop {

const std::array<ActionInfo, kActionCount>& Actions() {
    static const std::array<ActionInfo, kActionCount> actions{{
        {Action::Left, "izquierda", {"PlayerControllerMoverIzquerda"}, {"Left", "A"}, {"dpleft"}},
        {Action::Right, "derecha", {"PlayerControllerMoverDerecha"}, {"Right", "D"}, {"dpright"}},
        {Action::Nitro, "nitro", {"RivalesManagerNitroParaPlayer"}, {"Up", "W", "Space"}, {"a"}},
        {Action::Ability, "habilidad", {"UsarHabilidad"}, {"Down", "S", "E"}, {"x"}},
        {Action::Pause, "pausa", {"Close", "ContinaurJuego", "ActivarPanelPausa"}, {"Escape"}, {"start"}},
        {Action::Fullscreen, "pantallaCompleta", {}, {"F11"}, {}},
        {Action::Screenshot, "captura", {}, {"F12"}, {}},
    }};
    return actions;
}

const ActionInfo& InfoOf(Action a) { return Actions()[static_cast<std::size_t>(a)]; }

}  // namespace platform::desktop

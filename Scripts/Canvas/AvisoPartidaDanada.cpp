// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/AvisoPartidaDanada.h"

#include "Scripts/CargarYGuardar/CargarYGuardar.h"
#include "Scripts/Faltante.h"

// At start, a name in the game-wide perfilApartado of CargarYGuardar opens the panel with that
// name in its text, and is then cleared.
void AvisoPartidaDanada::Describe(engine::TypeBuilder<AvisoPartidaDanada>& t) {
    t.field("Panel", &AvisoPartidaDanada::Panel);
    t.field("Texto", &AvisoPartidaDanada::Texto);
}

std::string AvisoPartidaDanada::TextoPara(const std::string& archivo) {
    return "Tu partida guardada no se pudo leer. La dejamos a salvo como " + archivo + " y empiezas una partida nueva.";
}

void AvisoPartidaDanada::OnStart() {
    if (CargarYGuardar::De(engine()).perfilApartado.empty()) return;
    engine::Object* panel = Panel.get();
    if (!panel) {
        AvisarFalta(engine(), &Panel);
        // Leaving here keeps perfilApartado set, so a later OnStart that does have a panel can
        // still tell the player.
        return;
    }
    if (auto* l = Texto.get())
        l->text = TextoPara(CargarYGuardar::De(engine()).perfilApartado);
    else
        AvisarFalta(engine(), &Texto);
    panel->SetActive(true);
    // Told once: the next menu of this run has nothing to tell.
    CargarYGuardar::De(engine()).perfilApartado.clear();
}

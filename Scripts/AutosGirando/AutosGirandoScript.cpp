// SPDX-License-Identifier: MIT
#include "Scripts/AutosGirando/AutosGirandoScript.h"
#include "Scripts/Faltante.h"

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/GameManager.h"
#include "engine/log.h"

// Puts one car model on display and sets the menu's controls to match. MostrarAuto hides the
// models, activates the chosen one, records its number in GameManager and reads there whether the
// car is unlocked. The models' own active flags are the only record kept here of what is on
// display, and MarcoAutoMostrado reads them.
void AutosGirandoScript::Describe(engine::TypeBuilder<AutosGirandoScript>& t) {
    t.slot(&Juego::autosGirandoScript);
    t.field("Autos", &AutosGirandoScript::Autos);
    t.method("MostrarAuto", &AutosGirandoScript::MostrarAuto);
    t.method("DesactivarAutos", &AutosGirandoScript::DesactivarAutos);
}

void AutosGirandoScript::OnCreate() {
    De(engine()).autosGirandoScript = this;
    // Each model stands on its own, where it was placed.
    for (auto& a : Autos)
        if (a) a->SetParent(nullptr, true);
}

void AutosGirandoScript::MostrarAuto(std::int32_t NumeroDeAuto) {
    GUARDIA(NumeroDeAuto < 0 || static_cast<std::size_t>(NumeroDeAuto) >= Autos.size(), *this,
            "there is no car number " + std::to_string(NumeroDeAuto));
    // Hiding them all avoids tracking the previous choice. An empty entry in the list therefore
    // leaves no model on display.
    DesactivarAutos();
    if (auto* modelo = Autos[static_cast<std::size_t>(NumeroDeAuto)].get()) modelo->SetActive(true);
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    // The model is already showing by now; without either partner the choice is not recorded and
    // the controls keep their state.
    if (!gm || !canvas) return;
    gm->NumeroDeAuto = NumeroDeAuto;
    const bool propio = gm->AutoDesbloqueadoVisible[static_cast<std::size_t>(NumeroDeAuto)];
    Mostrar(engine(), canvas->AutoComprado, propio);
    Mostrar(engine(), canvas->BotonIniciarJuego, propio);
    Mostrar(engine(), canvas->CuadroAutoParaComprar, !propio);
}

void AutosGirandoScript::DesactivarAutos() {
    for (auto& a : Autos)
        if (a) a->SetActive(false);
}

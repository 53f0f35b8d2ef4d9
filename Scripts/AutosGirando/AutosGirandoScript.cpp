// SPDX-License-Identifier: MIT
#include "Scripts/AutosGirando/AutosGirandoScript.h"
#include "Scripts/Faltante.h"

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/GameManager.h"
#include "engine/log.h"

engine::Slot<AutosGirandoScript> AutosGirandoScript::autosGirandoScript;

void AutosGirandoScript::Describe(engine::TypeBuilder<AutosGirandoScript>& t) {
    t.slot(&autosGirandoScript);
    t.field("Autos", &AutosGirandoScript::Autos);
    t.method("MostrarAuto", &AutosGirandoScript::MostrarAuto);
    t.method("DesactivarAutos", &AutosGirandoScript::DesactivarAutos);
}

void AutosGirandoScript::OnCreate() {
    autosGirandoScript = this;
    // Each model stands on its own, where it was placed.
    for (auto& a : Autos)
        if (a) a->SetParent(nullptr, true);
}

void AutosGirandoScript::MostrarAuto(std::int32_t NumeroDeAuto) {
    GUARDIA(NumeroDeAuto < 0 || static_cast<std::size_t>(NumeroDeAuto) >= Autos.size(), *this,
            "there is no car number " + std::to_string(NumeroDeAuto));
    DesactivarAutos();
    if (auto* modelo = Autos[static_cast<std::size_t>(NumeroDeAuto)].get()) modelo->SetActive(true);
    GameManager* gm = GameManager::gameManager.get();
    CanvasScript* canvas = CanvasScript::canvasScript.get();
    if (!gm || !canvas) return;
    gm->NumeroDeAuto = NumeroDeAuto;
    const bool propio = gm->AutoDesbloqueadoVisible[static_cast<std::size_t>(NumeroDeAuto)];
    Mostrar(canvas->AutoComprado, propio);
    Mostrar(canvas->BotonIniciarJuego, propio);
    Mostrar(canvas->CuadroAutoParaComprar, !propio);
}

void AutosGirandoScript::DesactivarAutos() {
    for (auto& a : Autos)
        if (a) a->SetActive(false);
}

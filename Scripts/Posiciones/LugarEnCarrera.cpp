// SPDX-License-Identifier: MIT
#include "Scripts/Posiciones/LugarEnCarrera.h"

#include <algorithm>
#include <limits>

#include "Scripts/Bandera/BanderaScript.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "engine/physics.h"

void LugarEnCarrera::Describe(engine::TypeBuilder<LugarEnCarrera>& t) {
    t.field("Bandera", &LugarEnCarrera::Bandera);
    t.field("LugarText", &LugarEnCarrera::LugarText);
    t.field("DeText", &LugarEnCarrera::DeText);
    t.field("Animacion", &LugarEnCarrera::Animacion);
    t.field("Lugar", &LugarEnCarrera::Lugar);
    t.field("Total", &LugarEnCarrera::Total);
}

std::string LugarEnCarrera::TextoLugar(std::int32_t lugar) {
    return std::to_string(lugar) + ".º";
}

std::string LugarEnCarrera::TextoTotal(std::int32_t total) {
    return "de " + std::to_string(total);
}

void LugarEnCarrera::OnAnimate() {
    const PlayerController* jugador = PlayerController::De(engine()).playerController.get();
    if (!jugador) return;
    const engine::Object* yo = &jugador->object();
    const BanderaScript* bandera = nullptr;
    if (engine::Object* o = Bandera.get()) bandera = o->GetComponent<BanderaScript>();

    coches_.clear();
    auto anotar = [&](const engine::Object& coche) {
        const engine::BoxCollider* caja = coche.GetComponent<engine::BoxCollider>();
        if (!caja) return;
        coches_.push_back({&coche, caja->WorldBox().max.z, caja->handle().serial});
    };
    anotar(*yo);
    if (const RivalesManager* rivales = RivalesManager::De(engine()).rivalesManager.get())
        for (const auto& rival : rivales->instanciasRivales)
            if (const engine::Object* o = rival.get()) anotar(*o);
    if (coches_.empty()) return;

    // Those home first, in the order they arrived; then the rest, front first.
    const std::vector<engine::Handle>* llegados = bandera ? &bandera->Llegados() : nullptr;
    constexpr std::size_t kEnCamino = std::numeric_limits<std::size_t>::max();
    auto llegada = [&](const engine::Object* o) -> std::size_t {
        if (!llegados) return kEnCamino;
        const auto it = std::find(llegados->begin(), llegados->end(), o->handle());
        return it == llegados->end() ? kEnCamino : static_cast<std::size_t>(it - llegados->begin());
    };
    std::int32_t delante = 0;
    const std::size_t mia = llegada(yo);
    const Coche& propio = coches_.front();
    for (std::size_t i = 1; i < coches_.size(); ++i) {
        const Coche& otro = coches_[i];
        const std::size_t suya = llegada(otro.objeto);
        const bool antes = suya != mia     ? suya < mia
            : otro.frente != propio.frente ? otro.frente > propio.frente
                                           : otro.antiguedad < propio.antiguedad;
        delante += antes;
    }
    const std::int32_t lugar = delante + 1, total = static_cast<std::int32_t>(coches_.size());
    if (lugar != Lugar && Lugar != 0)
        if (engine::Animator* a = Animacion.get()) a->SetTrigger("Cambio");
    if (lugar != Lugar) PonerTexto(engine(), LugarText, TextoLugar(lugar));
    if (total != Total) PonerTexto(engine(), DeText, TextoTotal(total));
    Lugar = lugar;
    Total = total;
}

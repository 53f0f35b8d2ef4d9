// SPDX-License-Identifier: MIT
#include "Scripts/Posiciones/LugarEnCarrera.h"

#include <algorithm>
#include <limits>

#include "Scripts/Bandera/BanderaScript.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "engine/physics.h"
#include "engine/text.h"

void LugarEnCarrera::Describe(engine::TypeBuilder<LugarEnCarrera>& t) {
    t.field("Bandera", &LugarEnCarrera::Bandera);
    t.field("LugarText", &LugarEnCarrera::LugarText);
    t.field("DeText", &LugarEnCarrera::DeText);
    t.field("Animacion", &LugarEnCarrera::Animacion);
    t.field("Lugar", &LugarEnCarrera::Lugar);
    t.field("Total", &LugarEnCarrera::Total);
}

std::string LugarEnCarrera::TextoLugar(std::int32_t lugar) {
    return engine::Compose("%d.º", lugar);
}

std::string LugarEnCarrera::TextoTotal(std::int32_t total) {
    return engine::Compose("de %d", total);
}

void LugarEnCarrera::OnAnimate() {
    const PlayerController* jugador = PlayerController::De(engine()).playerController.get();
    if (!jugador) return;
    const engine::Object* yo = &jugador->object();
    const BanderaScript* bandera = nullptr;
    if (engine::Object* o = Bandera.get()) bandera = o->GetComponent<BanderaScript>();

    // Those home first, in the order they arrived; then the rest, front first. Until a
    // car is home there is nobody to look for.
    const std::vector<engine::Handle>* llegados =
        bandera && !bandera->Llegados().empty() ? &bandera->Llegados() : nullptr;
    constexpr std::size_t kEnCamino = std::numeric_limits<std::size_t>::max();
    auto llegada = [&](const engine::Object* o) -> std::size_t {
        if (!llegados) return kEnCamino;
        const auto it = std::find(llegados->begin(), llegados->end(), o->handle());
        return it == llegados->end() ? kEnCamino : static_cast<std::size_t>(it - llegados->begin());
    };
    const std::size_t mia = llegada(yo);
    // The first car with a collider (the player's) is the one ranked; each car read after
    // it is weighed against it at once, so nothing is kept from frame to frame.
    std::int32_t total = 0, delante = 0;
    float frentePropio = 0;
    std::uint32_t antiguedadPropia = 0;
    // The player's car first, then the rivals in the order they were spawned.
    const RivalesManager* rivales = RivalesManager::De(engine()).rivalesManager.get();
    const std::size_t cuantos = 1 + (rivales ? rivales->instanciasRivales.size() : 0);
    for (std::size_t i = 0; i < cuantos; ++i) {
        const engine::Object* coche = i == 0 ? yo : rivales->instanciasRivales[i - 1].get();
        const engine::BoxCollider* caja = coche ? coche->GetComponent<engine::BoxCollider>() : nullptr;
        if (!caja) continue;
        const float frente = caja->WorldBox().max.z;
        const std::uint32_t antiguedad = caja->handle().serial;
        if (total++ == 0) {
            frentePropio = frente;
            antiguedadPropia = antiguedad;
            continue;
        }
        const std::size_t suya = llegada(coche);
        const bool antes = suya != mia ? suya < mia
            : frente != frentePropio   ? frente > frentePropio
                                       : antiguedad < antiguedadPropia;
        delante += antes;
    }
    if (total == 0) return;

    const std::int32_t lugar = delante + 1;
    if (lugar != Lugar && Lugar != 0)
        if (engine::Animator* a = Animacion.get()) a->SetTrigger("Cambio");
    if (lugar != Lugar) PonerTexto(engine(), LugarText, TextoLugar(lugar));
    if (total != Total) PonerTexto(engine(), DeText, TextoTotal(total));
    Lugar = lugar;
    Total = total;
}

// SPDX-License-Identifier: MIT
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Faltante.h"

#include <algorithm>
#include <string>

#include "Scripts/Cameras/CMVirtualCamera.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/GameManager.h"
#include "Scripts/Player/LlamasNitro.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "Scripts/Rivales/Vivo.h"
#include "engine/log.h"
#include "engine/random.h"

void RivalesManager::Describe(engine::TypeBuilder<RivalesManager>& t) {
    t.slot(&Juego::rivalesManager);
    t.field("Rival", &RivalesManager::Rival);
    t.field("SalidaPorCarril", &RivalesManager::SalidaPorCarril);
    t.field("instanciasRivales", &RivalesManager::instanciasRivales);
    t.field("contador", &RivalesManager::contador);
    t.field("velocidadTransicion", &RivalesManager::velocidadTransicion);
    t.field("FOVNitro", &RivalesManager::FOVNitro);
    t.field("FOVNormal", &RivalesManager::FOVNormal);
    t.field("targetFOV", &RivalesManager::targetFOV);
    t.field("duration", &RivalesManager::duration);
    t.method("AparecerPartesAutos", &RivalesManager::AparecerPartesAutos);
    t.method("iniciarRecargadeNitroyOscilacionRival", &RivalesManager::iniciarRecargadeNitroyOscilacionRival);
    t.method("ActivarElNitroPlayer", &RivalesManager::ActivarElNitroPlayer);
    t.method("PlayerChocoNitroRivales", &RivalesManager::PlayerChocoNitroRivales);
    t.routine("TiempoAparecerPartes", &RivalesManager::TiempoAparecerPartes);
    t.routine("DesvanecerEfectoNitro", &RivalesManager::DesvanecerEfectoNitro);
}

// The player's car has taken its slot already and builds its lanes only at its start,
// so the free lane written here is the one it starts in. Each rival's own creation step
// runs as it is spawned, its start step later, in the lane written here.
void RivalesManager::OnCreate() {
    De(engine()).rivalesManager = this;
    const std::size_t n = std::min(Rival.size(), kMaximoDeRivales);
    instanciasRivales.assign(n, {});
    constexpr std::int32_t kCarriles = static_cast<std::int32_t>(PlayerController::kCarriles.size());
    std::vector<std::int32_t> modelosUsados, carrilesUsados;
    auto usado = [](const std::vector<std::int32_t>& lista, std::int32_t x) {
        return std::find(lista.begin(), lista.end(), x) != lista.end();
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t modelo;
        do modelo = engine().random().Range(0, static_cast<std::int32_t>(Rival.size()));
        while (usado(modelosUsados, modelo));
        modelosUsados.push_back(modelo);
        const engine::Template& plantilla = Rival[static_cast<std::size_t>(modelo)];
        if (!plantilla) {
            Avisar(*this,
                   "rival template number " + std::to_string(modelo) + " is missing; rival " + std::to_string(i) +
                       " stays out of the race");
            continue;
        }
        std::int32_t carril;
        do carril = engine().random().Range(0, kCarriles);
        while (usado(carrilesUsados, carril));
        engine::Object* copia = engine().Spawn(plantilla);
        instanciasRivales[i] = copia;
        if (copia) {
            if (auto* conductor = copia->GetComponent<RivalesScript>()) conductor->posicionInicial = carril;
            if (static_cast<std::size_t>(carril) < SalidaPorCarril.size())
                copia->Translate({0, 0, SalidaPorCarril[static_cast<std::size_t>(carril)]});
        }
        carrilesUsados.push_back(carril);
    }
    std::int32_t libre = 0;
    while (usado(carrilesUsados, libre)) ++libre;
    engine().log().Info("Punto no utilizado: " + std::to_string(libre));
    if (auto* jugador = rivales::Vivo(PlayerController::De(engine()).playerController, "PlayerController", object()))
        jugador->posicionInicial = libre;
}

// Levels for show, around the player's own; nothing else reads them.
void RivalesManager::OnStart() {
    GameManager* gm = rivales::Vivo(GameManager::De(engine()).gameManager, "GameManager", object());
    CanvasScript* canvas = rivales::Vivo(CanvasScript::De(engine()).canvasScript, "CanvasScript", object());
    if (!gm || !canvas) return;
    const std::int32_t nivel = gm->NivelPlayerVisible;
    std::int32_t alto = nivel + 4;
    if (alto >= GameManager::kNivelMaximo) alto = engine().random().Range(96, 100);
    const std::int32_t bajo = nivel - 4 > 2 ? nivel - 4 : 2;
    for (const auto& etiqueta : canvas->NivelesEnemigos)
        PonerTexto(engine(), etiqueta, std::to_string(engine().random().Range(bajo, alto + 1)));
}

void RivalesManager::AparecerPartesAutos() {
    StartRoutine(TiempoAparecerPartes());
}

// One rival after another, each after a pause of its own. The count is never reset, so a
// second call after everyone has joined shows nothing.
engine::Routine RivalesManager::TiempoAparecerPartes() {
    while (contador <= 3 && contador < static_cast<std::int32_t>(instanciasRivales.size())) {
        co_await engine::Wait(engine().random().Range(0.25f, 2.8f));
        if (RivalesScript* rival = Conductor(static_cast<std::size_t>(contador), "ActivarPartesVisibles"))
            rival->ActivarPartesVisibles();
        ++contador;
    }
}

void RivalesManager::GuardarAlPausar() {
    if (!zAlPausar.empty()) return;  // the pause's first moment is the one kept
    for (const auto& rival : instanciasRivales) zAlPausar.push_back(rival ? rival->position().z : 0.0f);
}

void RivalesManager::VolverAlDespausar() {
    for (std::size_t i = 0; i < zAlPausar.size() && i < instanciasRivales.size(); ++i)
        if (engine::Object* rival = instanciasRivales[i].get()) {
            engine::Vec3 p = rival->position();
            p.z = zAlPausar[i];
            rival->SetPosition(p);
        }
    zAlPausar.clear();
}

void RivalesManager::iniciarRecargadeNitroyOscilacionRival() {
    for (std::size_t i = 0; i < instanciasRivales.size(); ++i)
        if (RivalesScript* rival = Conductor(i, "IniciarScriptRival")) rival->IniciarScriptRival();
}

// ---- the player's nitro and crashes ------------------------------------------------------

// Every view change starts by stopping the ones under way (and a join sequence that may
// still run), so the later of two events always wins.
void RivalesManager::ActivarElNitroPlayer() {
    if (auto* lugares = rivales::Vivo(PosicionDeRivalesManager::De(engine()).posicionDeRivalesManager,
                                      "PosicionDeRivalesManager", object()))
        lugares->NumeroDeLugarMasAlto -= 1;  // it may go below 0
    StopAllRoutines();
    for (std::size_t i = 0; i < instanciasRivales.size(); ++i)
        if (RivalesScript* rival = Conductor(i, "DesNitro")) rival->DesNitro();
    CMVirtualCamera* camara = rivales::Vivo(CMVirtualCamera::De(engine()).cMVirtualCamera, "CMVirtualCamera", object());
    if (camara && !instanciasRivales.empty())
        StartRoutine(CambiarFOVGradualmente(camara->ObtenerFOVActual(), FOVNitro));
    StartRoutine(DesvanecerEfectoNitro());
    // The flames burn while the view is wide and go out as it has narrowed back.
    const float estrechar = velocidadTransicion > 0 ? 1 / velocidadTransicion : 0;
    if (auto* llamas = rivales::Vivo(LlamasNitro::De(engine()).llamasNitro, "LlamasNitro", object()))
        llamas->Encender(kEsperaDesvanecer + estrechar);
}

engine::Routine RivalesManager::DesvanecerEfectoNitro() {
    co_await engine::Wait(kEsperaDesvanecer);
    StartRoutine(CambiarFOVGradualmente(FOVNitro, FOVNormal));
}

// One frame at a time at velocidadTransicion of the way a second. A rate of zero or less
// would never get there: the view goes straight to the end. Without a camera rig there is
// nothing to change (the nitro has said so in the log).
engine::Routine RivalesManager::CambiarFOVGradualmente(float inicioFOV, float finFOV) {
    if (velocidadTransicion > 0) {
        float progreso = 0;
        do {
            progreso += engine().deltaTime() * velocidadTransicion;
            CMVirtualCamera* camara = CMVirtualCamera::De(engine()).cMVirtualCamera.get();
            if (!camara) co_return;
            camara->CambiarFOV(inicioFOV + (finFOV - inicioFOV) * std::clamp(progreso, 0.0f, 1.0f));
            co_await engine::NextFrame();
        } while (progreso < 1);
    }
    if (CMVirtualCamera* camara = CMVirtualCamera::De(engine()).cMVirtualCamera.get()) camara->CambiarFOV(finFOV);
}

void RivalesManager::PlayerChocoNitroRivales() {
    StopAllRoutines();
    if (auto* llamas = LlamasNitro::De(engine()).llamasNitro.get()) llamas->Apagar();  // a crash ends a nitro
    CMVirtualCamera* camara = rivales::Vivo(CMVirtualCamera::De(engine()).cMVirtualCamera, "CMVirtualCamera", object());
    const float desde = camara ? camara->ObtenerFOVActual() : CMVirtualCamera::kSinCamara;
    StartRoutine(TransitionFOV(desde, kFOVChoque, kDuracionChoque, &RivalesManager::VolverDelChoque));
}

// The rivals surge at the moment the snap ends, while the view eases back out.
void RivalesManager::VolverDelChoque() {
    StartRoutine(TransitionFOV(kFOVChoque, targetFOV, duration, nullptr));
    for (std::size_t i = 0; i < instanciasRivales.size(); ++i)
        if (RivalesScript* rival = Conductor(i, "Nitro")) rival->Nitro();
}

// Over `duracion` seconds of game time; one of zero or less ends in its first step.
engine::Routine RivalesManager::TransitionFOV(float startFOV, float endFOV, float duracion, AlTerminar onComplete) {
    for (float t = 0; t < duracion;) {
        t += engine().deltaTime();
        if (CMVirtualCamera* camara = CMVirtualCamera::De(engine()).cMVirtualCamera.get())
            camara->CambiarFOV(startFOV + (endFOV - startFOV) * std::clamp(t / duracion, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (CMVirtualCamera* camara = CMVirtualCamera::De(engine()).cMVirtualCamera.get()) camara->CambiarFOV(endFOV);
    if (onComplete) (this->*onComplete)();
}

RivalesScript* RivalesManager::Conductor(std::size_t i, const char* para) const {
    const std::string que = std::string(" (for ") + para + ")";
    GUARDIA(i >= instanciasRivales.size(), *this, "there is no rival number " + std::to_string(i) + que, nullptr);
    engine::Object* rival = instanciasRivales[i].get();
    RivalesScript* conductor = rival ? rival->GetComponent<RivalesScript>() : nullptr;
    if (!conductor)
        Avisar(*this,
               "rival number " + std::to_string(i) + (rival ? " has no RivalesScript" : " is not on the road") + que);
    return conductor;
}

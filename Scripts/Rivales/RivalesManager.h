// SPDX-License-Identifier: MIT
#pragma once
// The rival field of a race: up to four rivals spawned in lanes of their own, the player
// given the first free lane, the rivals' made-up levels, their staged arrival in an
// online race, and their drivers switched on when the race starts. It also carries what
// the player's nitro and the player's crashes do to the rivals and to the camera's view.
#include <vector>

#include "engine/engine.h"

class RivalesScript;

class RivalesManager : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<RivalesManager> rivalesManager;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    std::vector<engine::Template> Rival;
    // The grid: how far ahead (or behind, below 0) of its template's own place a rival
    // starts in each lane; none given, or a lane past its end, adds nothing.
    std::vector<float> SalidaPorCarril;
    std::vector<engine::Ref<engine::Object>> instanciasRivales;

private:
    std::int32_t contador = 0;  // the next rival to join

public:
    float velocidadTransicion = 1;
    float FOVNitro = 62.9f;
    float FOVNormal = 61;
    float targetFOV = 60;
    float duration = 2;

    static constexpr std::size_t kMaximoDeRivales = 4;
    static constexpr float kFOVChoque = 45;         // the view the crash snaps in to
    static constexpr float kDuracionChoque = 0.1f;  // how fast it snaps in
    static constexpr float kEsperaDesvanecer = 1;   // seconds of wide view before it narrows

    static void Describe(engine::TypeBuilder<RivalesManager>& t);
    void OnCreate() override;
    void OnStart() override;

    void AparecerPartesAutos();
    engine::Routine TiempoAparecerPartes();
    void iniciarRecargadeNitroyOscilacionRival();

    // The player's nitro: the rivals fall back and the view widens for a moment.
    void ActivarElNitroPlayer();
    engine::Routine DesvanecerEfectoNitro();
    engine::Routine CambiarFOVGradualmente(float inicioFOV, float finFOV);
    // The player's crash: the view snaps in and eases back out, and the rivals surge.
    void PlayerChocoNitroRivales();
    using AlTerminar = void (RivalesManager::*)();
    engine::Routine TransitionFOV(float startFOV, float endFOV, float duracion, AlTerminar onComplete);

    // A local pause: each rival's place along the road is kept as the pause begins and
    // given back as the race resumes, so that nothing a pause lets drift changes the race.
    void GuardarAlPausar();
    void VolverAlDespausar();

    // The driver of rival `i`; null, with a log line naming `para`, when that rival was
    // never spawned, is gone, or has no driver.
    RivalesScript* Conductor(std::size_t i, const char* para) const;

private:
    void VolverDelChoque();        // the crash zoom's completion step
    std::vector<float> zAlPausar;  // empty: no pause under way
};

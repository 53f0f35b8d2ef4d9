// SPDX-License-Identifier: MIT
#pragma once
// The player's nitro bar: it fills one small step at a time during the race, every lane
// change takes some of the charge back and flashes the fill red, and once it is full the
// nitro button breathes until the nitro is fired.
#include "engine/engine.h"
#include "engine/ui.h"

class NitroUIScript : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<NitroUIScript> nitroUIScript;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    // The fill. Its rectangle carries the charge: its height on the bar and its width
    // both grow as it fills.
    engine::Ref<engine::Image> Relleno;
    float Velocidad = 0;           // seconds between two steps of the recharge
    float CantidadParaRestar = 0;  // what one lane change takes from the height and the width
    bool BarraLlena = false;

private:
    engine::RoutineHandle CoroutineTiempoEfectoRestarRojo;

public:
    // The fill's rectangle when empty, as firing leaves it.
    static constexpr engine::Vec2 kPosicionVacia{-229.769f, -76};
    static constexpr engine::Vec2 kTamanoVacio{0, 17.9433f};
    // Full once both have reached these; each step adds kPaso to whichever has not.
    static constexpr float kAlturaLlena = 72.1f;
    static constexpr float kAnchoLleno = 148;
    static constexpr float kPaso = 0.5f;
    static constexpr engine::Color kRojoPenalizacion{0.8509804f, 0.03529412f, 0.07450981f, 1};
    static constexpr engine::Color kVerdeDespuesDelRojo{0.59607846f, 0.8509804f, 0.03529412f, 1};
    static constexpr float kDuracionRojo = 0.4f;

    static void Describe(engine::TypeBuilder<NitroUIScript>& t);
    void OnCreate() override { De(engine()).nitroUIScript = this; }

    engine::Routine TiempoRecarga();
    void IniciarTiempoRecarga();
    void Restar();
    void EfectoRestarRojo();
    engine::Routine TiempoEfectoRestarRojo();
    void UsarNitro();

private:
    // The fill's rectangle; null, with a log line, when the scene lacks it.
    engine::UiRect* RectanguloDelRelleno();
    // Whether the nitro button shows the nitro as ready.
    void Disponible(bool listo);
};

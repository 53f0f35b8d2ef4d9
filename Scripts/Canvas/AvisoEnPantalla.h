// SPDX-License-Identifier: MIT
#pragma once
// A short notice at the foot of the screen ("No se pudo guardar la partida"): shown for a
// few seconds of real time, so that it also goes away over a paused race. A new notice
// replaces the one on show and starts its count again. It sits on an object that stays
// active, and shows and hides the notice's own panel below it.
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"

class AvisoEnPantalla : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<AvisoEnPantalla> avisoEnPantalla;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    engine::Ref<engine::Object> Panel;
    engine::Ref<engine::Label> Texto;
    float Duracion = 3;  // seconds of real time

    static void Describe(engine::TypeBuilder<AvisoEnPantalla>& t);
    void OnCreate() override;

    void Mostrar(const std::string& texto);

private:
    engine::Routine TiempoOcultar();
    engine::RoutineHandle ocultar;
};

// Tells the player through the notice of the scene, if it has one; the log has the line
// in any case.
void Avisar(engine::Engine& e, const std::string& texto);

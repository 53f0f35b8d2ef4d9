// SPDX-License-Identifier: MIT
#pragma once
// The menu's showroom: nineteen car models, one on display at a time.
#include <vector>

#include "engine/engine.h"

class AutosGirandoScript : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<AutosGirandoScript> autosGirandoScript;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    std::vector<engine::Ref<engine::Object>> Autos;

    static void Describe(engine::TypeBuilder<AutosGirandoScript>& t);
    void OnCreate() override;

    void MostrarAuto(std::int32_t NumeroDeAuto);
    void DesactivarAutos();
};

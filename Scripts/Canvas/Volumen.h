// SPDX-License-Identifier: MIT
#pragma once
// One row of the settings' Sonido page: a volume in percent, lowered and raised a step at
// a time by its two buttons, written at each change and heard at once with the button's
// own click at the new volume. Muting (Silenciar) is apart: it silences everything,
// whatever the volumes say, and they are kept for when the sound comes back.
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"

class Volumen : public engine::Component {
public:
    // "General" (everything), "Efectos" or "Musica".
    std::string Cual;
    engine::Ref<engine::Label> Valor;  // "85 %"

    static void Describe(engine::TypeBuilder<Volumen>& t);
    void OnEnable() override { Mostrar(); }
    void VolumenBajar();
    void VolumenSubir();

    static std::string Texto(std::int32_t porcentaje);

private:
    std::int32_t* Campo();
    void Cambiar(std::int32_t pasos);
    void Mostrar();
};

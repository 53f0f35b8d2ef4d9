// SPDX-License-Identifier: MIT
#pragma once
// Marks the choice that stands on a button of a choice (Online or Local, a quality, the
// mute, the player's settings): its mark shows while the choice it offers is the current
// one, whoever made it (this button, another scene's, the saved profile).
#include <string>

#include "engine/engine.h"

class EleccionActual : public engine::Component {
public:
    // "Modo" (1 online, 0 local), "Calidad" (0 to 2), "Silencio" (1 muted),
    // "DestellosReducidos" and "LucesConFormas" (1 on), "EscalaInterfaz" (the percent).
    std::string Opcion;
    std::int32_t Valor = 0;
    engine::Ref<engine::Object> Marca;

    static void Describe(engine::TypeBuilder<EleccionActual>& t);
    void OnStart() override;
    void OnEnable() override { Actualizar(); }
    void OnFrame() override { Actualizar(); }

    enum class Cual : std::uint8_t {
        Ninguna,
        Modo,
        Calidad,
        Silencio,
        DestellosReducidos,
        LucesConFormas,
        EscalaInterfaz
    };
    static Cual Leer(const std::string& opcion);
    std::int32_t ValorActual(Cual cual) const;

private:
    void Actualizar();
    Cual cual_ = Cual::Ninguna;
    bool leida_ = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The player's profile as the save file holds it: coins, purchases, settings,
// level and which cars are unlocked.
struct DatosAGuardar {  // plain record, carried between the profile and the file
    std::int32_t Monedas = 0;
    bool AnunciosEliminadosComprado = false;
    std::int32_t CalidadGrafica = 0;
    bool NickNameYaEstablecido = false;
    std::int32_t NivelPlayer = 0;
    std::int32_t ExperienciaPlayer = 0;
    std::optional<std::string> NombrePlayer;  // UTF-8; empty optional when no nickname was chosen
    std::int32_t ValorAuto = 0;
    std::array<bool, 19> AutoDesbloqueado{};  // Auto0Desbloqueado ... Auto18Desbloqueado

    bool operator==(const DatosAGuardar&) const = default;
};

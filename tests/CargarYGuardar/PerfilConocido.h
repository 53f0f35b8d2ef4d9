// SPDX-License-Identifier: MIT
#pragma once
// The known profile of the format tests: the one tests/interop/Perfil.cs writes too.
#include <string>
#include <string_view>

#include "Scripts/CargarYGuardar/DatosAGuardar.h"

// Which nickname the known profile carries.
enum class Apodo {
    Corto,    // a few letters of one to four bytes each in UTF-8
    Ninguno,  // no nickname text
    Largo,    // ApodoLargo()
};

inline constexpr std::string_view kApodoCorto = "Ñandú Pérez € 🏎";

// 100 000 characters, a quarter each of one, two, three and four bytes in UTF-8:
// 250 000 bytes, far over any length a nickname is chosen with.
inline std::string ApodoLargo() {
    constexpr std::string_view kLetras[] = {"a", "ñ", "€", "🏎"};
    std::string apodo;
    for (int i = 0; i < 100000; ++i) apodo += kLetras[i % 4];
    return apodo;
}

inline DatosAGuardar PerfilConocido(Apodo apodo = Apodo::Corto) {
    DatosAGuardar datos;
    datos.Monedas = 1234567;
    datos.AnunciosEliminadosComprado = true;
    datos.CalidadGrafica = 2;
    datos.NickNameYaEstablecido = apodo != Apodo::Ninguno;
    datos.NivelPlayer = 17;
    datos.ExperienciaPlayer = -42;
    if (apodo == Apodo::Corto) datos.NombrePlayer = std::string(kApodoCorto);
    if (apodo == Apodo::Largo) datos.NombrePlayer = ApodoLargo();
    datos.ValorAuto = 65536;
    for (std::size_t i = 0; i < datos.AutoDesbloqueado.size(); ++i) datos.AutoDesbloqueado[i] = i % 3 == 0 || i == 18;
    return datos;
}

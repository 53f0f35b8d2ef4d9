#pragma once
// The known profile of the format tests: the one tests/interop/Perfil.cs writes too.
#include "Scripts/CargarYGuardar/DatosAGuardar.h"

inline DatosAGuardar PerfilConocido(bool conNombre = true) {
    DatosAGuardar datos;
    datos.Monedas = 1234567;
    datos.AnunciosEliminadosComprado = true;
    datos.CalidadGrafica = 2;
    datos.NickNameYaEstablecido = conNombre;
    datos.NivelPlayer = 17;
    datos.ExperienciaPlayer = -42;
    if (conNombre) datos.NombrePlayer = "Ñandú Pérez € 🏎";
    datos.ValorAuto = 65536;
    for (std::size_t i = 0; i < datos.AutoDesbloqueado.size(); ++i) datos.AutoDesbloqueado[i] = i % 3 == 0 || i == 18;
    return datos;
}

// SPDX-License-Identifier: MIT
#pragma once
// Keeps the player's profile on disk: the first one created in the process loads it,
// and every change to a saved field writes the whole profile again.
#include <string>

#include "Scripts/CargarYGuardar/DatosAGuardar.h"
#include "engine/engine.h"

class GameManager;

class CargarYGuardar : public engine::Component {
public:
    using DatosAGuardar = ::DatosAGuardar;

    std::string rutaArchivo;
    static inline bool primeraVez = true;

    static void Describe(engine::TypeBuilder<CargarYGuardar>& t);
    void OnCreate() override;

    void Cargar();
    void Guardar(GameManager* gameManager);

    // The record as it stands in the profile.
    static DatosAGuardar DesdeElPerfil();

    // A damaged profile that could not be moved aside must not be written over in this
    // run: the saves are held back and say so.
    static inline bool guardadoBloqueado = false;

    // The name an unreadable profile was kept under at this launch, until the menu has
    // told the player; empty otherwise.
    static inline std::string perfilApartado;

    // What the player reads when a save does not reach the disk.
    static constexpr const char* kNoSeGuardo = "No se pudo guardar la partida";

private:
    static void PerfilNuevo();
    static engine::Storage& Almacen();
};

// SPDX-License-Identifier: MIT
#pragma once
// Keeps the player's profile on disk: the first one created in the game loads it,
// and every change to a saved field writes the whole profile again.
#include <string>

#include "Scripts/CargarYGuardar/DatosAGuardar.h"
#include "engine/engine.h"

class GameManager;

class CargarYGuardar : public engine::Component {
public:
    using DatosAGuardar = ::DatosAGuardar;

    std::string rutaArchivo;

    // What lasts for the whole game: whether the profile is still to be read, and whether
    // the saves are held back (a damaged profile that could not be moved aside must not
    // be written over in this game: the saves are held back and say so).
    struct Juego {
        bool primeraVez = true;
        bool guardadoBloqueado = false;
        // The name an unreadable profile was kept under at this launch, until the menu
        // has told the player; empty otherwise.
        std::string perfilApartado;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    static void Describe(engine::TypeBuilder<CargarYGuardar>& t);
    void OnCreate() override;

    void Cargar();
    void Guardar(GameManager* gameManager);

    // The record as it stands in the profile.
    static DatosAGuardar DesdeElPerfil(engine::Engine& e);

    // What the player reads when a save does not reach the disk.
    static constexpr const char* kNoSeGuardo = "No se pudo guardar la partida";

private:
    static void PerfilNuevo(engine::Engine& e);
    static engine::Storage& Almacen(engine::Engine& e);
};

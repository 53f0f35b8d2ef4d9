// SPDX-License-Identifier: MIT
#pragma once
// The built-in pool of nicknames: proposals for the player's nickname panel, and names
// for the rivals.
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"

class NickNamesScript : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<NickNamesScript> nickNamesScript;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    NickNamesScript();
    static void Describe(engine::TypeBuilder<NickNamesScript>& t);
    void OnCreate() override;
    // In the race: the rivals' names, shuffled from the pool online, the bots' locally.
    void OnStart() override;

    // Fills every proposal caption with a distinct entry of the pool.
    void AsignarNombresAleatorios();
    // Proposal number `Numero` becomes the picked name.
    void SeleccionarNombrePlayer(std::int32_t Numero);
    // The picked name becomes the player's nickname.
    void GuardarNombreSeleccionado();

    // The rivals' names, on the rivals' list of the match-making screen and above the cars.
    void SeleccionarNombreRivales();
    void SeleccionarNombreRivalesBots();
    // The frame of the next rival on the list, as it joins.
    void ActivarNombreRivalImagenCuadro();

    const std::vector<std::string>& pool() const { return nombres; }

private:
    void NombrarRivales(const std::string* lista, std::size_t cuantos);
    void ShuffleArray(std::vector<std::string>& array);

    std::vector<std::string> nombres;
    std::array<std::string, 4> NombreBots;
    std::int32_t Contador = 0;
};

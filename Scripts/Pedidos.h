// SPDX-License-Identifier: MIT
#pragma once
// Calls by name: what a scene's button asks of a class, checked against the classes the
// game registers, and the one request of the code itself, an operation of the caller's
// own class run a while later. The binding test walks every request with every binding
// of the scenes; a name that leads nowhere is an error in the log.
//
// Calls between classes are typed calls through the instance slot, not requests.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace pedidos {

// What a request asks of the live component.
enum class Forma {
    Operacion,  // runs an operation
    Rutina,     // starts a described routine
    Encender,   // switches the component on
    Retrasada,  // an operation of the caller's own class, run a while later
};

struct Llamada {
    std::string_view clase;
    std::string_view nombre;  // the operation or routine; empty for Encender
    Forma forma = Forma::Operacion;
    engine::ValueKind argumento = engine::ValueKind::None;
};

// The requests of the game's code. Each has its description in Describir().
enum Pedido : std::uint8_t {
    EstablecerPropsGraficos,  // the race start applies the quality to the props shortly after
    kCuantosPedidos           // the number of requests, not one of them
};

constexpr Llamada Describir(Pedido p) {
    using enum Forma;
    switch (p) {
    case EstablecerPropsGraficos: return {"GameManager", "EstablecerPropsGraficos", Retrasada};
    case kCuantosPedidos: break;
    }
    return {};
}

// How a call by name resolves against the classes the game registers.
enum class Resultado { Hecho, SinClase, SinOperacion, OtroArgumento };
Resultado Resolver(const Llamada& llamada);
// The log line for a call that does not resolve.
std::string Explicar(const Llamada& llamada, Resultado resultado);

// Runs a request of the kind Retrasada on `yo`, `segundos` of game time from now.
void Retrasar(engine::Component& yo, Pedido pedido, float segundos);

}  // namespace pedidos

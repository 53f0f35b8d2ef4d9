// SPDX-License-Identifier: MIT
#pragma once
// Asking by name for what is not built yet: a manager that is still to come, or an
// operation still to come on one that is. The live component of the class is found
// through its instance slot and asked by the operation's name.
//
// Every such call the code makes is one of the requests below, and every class or
// operation still to come is on the written list under them; the binding test walks
// both, with every binding of the scenes. A request that names a class or an operation
// on that list and not built yet is skipped quietly; a name that is neither built nor
// on the list is an error in the log. A class with no live component in this scene is
// skipped quietly too: a menu has no rival field, and that is not a fault.
//
// Calls between classes that both exist are typed calls through the instance slot, not
// requests.
#include <array>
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

// Still to come: the classes not built yet and the operations not built yet on classes
// that are, each with what the code or the scenes already ask of it. An entry leaves
// the list when what it names is built: the list only ever shrinks.
struct PorVenir {
    std::string_view clase;
    std::string_view nombre;  // empty: the class itself, switched on
};
// Nothing is to come any more: every class and operation the code and the scenes ask for
// is built.
inline constexpr std::array<PorVenir, 0> kPorVenir{};

bool EstaPorVenir(std::string_view clase, std::string_view nombre);

// How a call by name resolves against the classes built and the list still to come.
enum class Resultado { Hecho, PorVenir, SinClase, SinOperacion, OtroArgumento };
Resultado Resolver(const Llamada& llamada);
// The log line for a call that resolves to neither built nor still to come.
std::string Explicar(const Llamada& llamada, Resultado resultado);

// Runs a request on the live component of its class. False when nothing ran: still to
// come, none in this scene, or a name that leads nowhere (that one is logged).
bool Pedir(engine::Engine& e, Pedido pedido);
// Runs a request of the kind Retrasada on `yo`, `segundos` of game time from now.
void Retrasar(engine::Component& yo, Pedido pedido, float segundos);

}  // namespace pedidos

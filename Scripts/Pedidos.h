#pragma once
// Asking a manager that may not be in this scene (or not in this build) to do something:
// the live component of that class is found through its instance slot, by class name,
// and asked by operation name. Nothing happens when there is none, and nothing is logged:
// a menu has no rival field, and that is not a fault.
#include <string_view>

#include "engine/engine.h"

namespace pedidos {

// The live component of a class, if the class exists and has one.
engine::Component* Vivo(std::string_view clase);
// Runs an operation of the live component of `clase`; false when there is none.
bool Pedir(std::string_view clase, std::string_view operacion, const engine::Value& argumento = {});
// Starts a described routine of the live component of `clase`.
bool IniciarRutina(std::string_view clase, std::string_view rutina);

}  // namespace pedidos

#include "Scripts/Pedidos.h"

namespace pedidos {

engine::Component* Vivo(std::string_view clase) {
    const engine::TypeInfo* type = engine::Registry::Find(clase);
    if (!type || !type->slot) return nullptr;
    return type->slot();
}

bool Pedir(std::string_view clase, std::string_view operacion, const engine::Value& argumento) {
    engine::Component* c = Vivo(clase);
    return c && engine::Engine::Call(*c, operacion, argumento);
}

bool IniciarRutina(std::string_view clase, std::string_view rutina) {
    engine::Component* c = Vivo(clase);
    return c && c->StartRoutine(rutina);
}

}  // namespace pedidos

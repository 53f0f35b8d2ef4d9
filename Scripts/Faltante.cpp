// SPDX-License-Identifier: MIT
#include "Scripts/Faltante.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace {
// Avisar and Advertir both build their text here, so an error and a warning about the same problem
// differ in log level alone.
std::string Linea(const engine::Component& quien, std::string_view problema) {
    return quien.type().name + " on '" + quien.object().name() + "': " + std::string(problema);
}
}  // namespace

void Avisar(const engine::Component& quien, std::string_view problema) {
    quien.engine().log().Error(Linea(quien, problema));
}

void Advertir(const engine::Component& quien, std::string_view problema) {
    quien.engine().log().Warning(Linea(quien, problema));
}

// The address alone identifies the field: each component's type is asked in turn for a name until
// one answers, and if none does the line is logged without an owner.
void AvisarFalta(engine::Engine& e, const void* campo) {
    // Whose field it is, is looked up only now that something is missing.
    const engine::Component* duenio = nullptr;
    std::string nombre;
    e.ForEachObject([&](engine::Object* o) {
        for (const auto& c : o->components()) {
            nombre = c->type().NameOfField(*c, campo);
            if (nombre.empty()) continue;
            duenio = c.get();
            // Ends the walk at the owner, since a later component would overwrite nombre.
            return true;
        }
        return false;
    });
    if (duenio)
        Avisar(*duenio, "the scene has no " + nombre);
    else
        e.log().Error("A reference the game uses is missing from the scene");
}

// SPDX-License-Identifier: MIT
#include "Scripts/Faltante.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

void AvisarFalta(engine::Engine& e, const void* campo) {
    // Whose field it is, is looked up only now that something is missing.
    std::string aviso;
    e.ForEachObject([&](engine::Object* o) {
        for (const auto& c : o->components()) {
            const std::string nombre = c->type().NameOfField(*c, campo);
            if (nombre.empty()) continue;
            aviso = c->type().name + ": the scene has no " + nombre;
            return true;
        }
        return false;
    });
    e.log().Error(aviso.empty() ? "A reference the game uses is missing from the scene" : aviso);
}

// SPDX-License-Identifier: MIT
#include "Scripts/Pedidos.h"

#include <cassert>

#include "engine/log.h"

namespace pedidos {

// Checks a call by name against the registered types without running it, and words a failure for
// the log. Retrasar describes its request, resolves it and only then hands the name to Invoke, so
// a request that does not resolve is logged and dropped.
Resultado Resolver(const Llamada& llamada) {
    if (llamada.clase == engine::Binding::kObject) {
        // The scene object itself: shown or hidden, nothing else.
        if (llamada.nombre != engine::Binding::kSetActive) return Resultado::SinOperacion;
        return llamada.argumento == engine::ValueKind::Bool ? Resultado::Hecho : Resultado::OtroArgumento;
    }
    const engine::TypeInfo* type = engine::Registry::Find(llamada.clase);
    if (!type) return Resultado::SinClase;
    switch (llamada.forma) {
    // Encender carries no member name, so finding the class is enough.
    case Forma::Encender: break;
    case Forma::Rutina:
        if (!type->FindRoutine(llamada.nombre)) return Resultado::SinOperacion;
        break;
    case Forma::Operacion:
    // The delay plays no part here: a delayed operation passes the same name and argument checks
    // as an immediate one.
    case Forma::Retrasada: {
        const engine::MethodInfo* m = type->Method(llamada.nombre);
        if (!m) return Resultado::SinOperacion;
        if (!engine::ArgumentFits(m->argument, llamada.argumento)) return Resultado::OtroArgumento;
        break;
    }
    }
    return Resultado::Hecho;
}

std::string Explicar(const Llamada& llamada, Resultado resultado) {
    const std::string clase(llamada.clase);
    // An empty name leaves the class alone, without a trailing dot.
    const std::string que = clase + (llamada.nombre.empty() ? "" : "." + std::string(llamada.nombre));
    switch (resultado) {
    case Resultado::Hecho: return que + " is built";
    case Resultado::SinClase: return "Asked for " + que + ", but there is no class " + clase;
    case Resultado::SinOperacion:
        return "Asked for " + que + ", but " + clase + " has no " +
            (llamada.forma == Forma::Rutina ? "routine" : "operation") + " of that name";
    case Resultado::OtroArgumento:
        return "Asked for " + que + " with " + engine::KindName(llamada.argumento) + ", which it does not take";
    }
    return que;
}

void Retrasar(engine::Component& yo, Pedido pedido, float segundos) {
    const Llamada llamada = Describir(pedido);
    // Resolver checks the described class while Invoke acts on yo, so both must be the same type.
    assert(llamada.forma == Forma::Retrasada && llamada.clase == yo.type().name);
    if (const Resultado r = Resolver(llamada); r != Resultado::Hecho) {
        yo.engine().log().Error(Explicar(llamada, r));
        return;
    }
    yo.Invoke(llamada.nombre, segundos);
}

}  // namespace pedidos
